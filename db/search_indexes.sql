-- Full-text indexes of the texts the sale-line list is searched by with
-- like '%…%': a trigram index finds the rows holding a text of three characters or more
-- without reading every row, and the search keeps its like as the final test, so the rows are
-- those the like alone gives. Triggers keep each index in step in the transaction of every
-- change. A database made before these indexes gets them from this script once, at start:
-- it creates them and fills them from the rows already there.

-- The sale-line search columns of 销售明细1, one row per line under the line's id. The names
-- are those the view looks up, so renaming, adding or deleting a member or goods changes
-- them too.
CREATE VIRTUAL TABLE 销售明细_检索 USING fts5(id, 单号, 会员名称, 商品名称, tokenize='trigram');
CREATE INDEX IF NOT EXISTS 销售明细_会员id ON 销售明细(会员id);

CREATE TRIGGER 销售明细_检索_新 AFTER INSERT ON 销售明细 BEGIN
  INSERT INTO 销售明细_检索 (rowid, id, 单号, 会员名称, 商品名称) VALUES (new.id, new.id, new.单号,
    (SELECT m.name FROM 会员 m WHERE m.id = new.会员id),
    (SELECT g.name FROM 商品列表 g WHERE g.id = new.商品id));
END;
CREATE TRIGGER 销售明细_检索_删 AFTER DELETE ON 销售明细 BEGIN
  DELETE FROM 销售明细_检索 WHERE rowid = old.id;
END;
CREATE TRIGGER 销售明细_检索_改 AFTER UPDATE OF id, 单号, 会员id, 商品id ON 销售明细 BEGIN
  DELETE FROM 销售明细_检索 WHERE rowid = old.id;
  INSERT INTO 销售明细_检索 (rowid, id, 单号, 会员名称, 商品名称) VALUES (new.id, new.id, new.单号,
    (SELECT m.name FROM 会员 m WHERE m.id = new.会员id),
    (SELECT g.name FROM 商品列表 g WHERE g.id = new.商品id));
END;

CREATE TRIGGER 销售明细_检索_新会员 AFTER INSERT ON 会员 BEGIN
  UPDATE 销售明细_检索 SET 会员名称 = new.name
  WHERE rowid IN (SELECT l.id FROM 销售明细 l WHERE l.会员id = new.id);
END;
CREATE TRIGGER 销售明细_检索_删会员 AFTER DELETE ON 会员 BEGIN
  UPDATE 销售明细_检索 SET 会员名称 = NULL
  WHERE rowid IN (SELECT l.id FROM 销售明细 l WHERE l.会员id = old.id);
END;
CREATE TRIGGER 销售明细_检索_改会员 AFTER UPDATE OF id, name ON 会员 BEGIN
  UPDATE 销售明细_检索 SET 会员名称 =
    (SELECT (SELECT m.name FROM 会员 m WHERE m.id = l.会员id) FROM 销售明细 l WHERE l.id = 销售明细_检索.rowid)
  WHERE rowid IN (SELECT l.id FROM 销售明细 l WHERE l.会员id IN (old.id, new.id));
END;

CREATE TRIGGER 销售明细_检索_新商品 AFTER INSERT ON 商品列表 BEGIN
  UPDATE 销售明细_检索 SET 商品名称 = new.name
  WHERE rowid IN (SELECT l.id FROM 销售明细 l WHERE l.商品id = new.id);
END;
CREATE TRIGGER 销售明细_检索_删商品 AFTER DELETE ON 商品列表 BEGIN
  UPDATE 销售明细_检索 SET 商品名称 = NULL
  WHERE rowid IN (SELECT l.id FROM 销售明细 l WHERE l.商品id = old.id);
END;
CREATE TRIGGER 销售明细_检索_改商品 AFTER UPDATE OF id, name ON 商品列表 BEGIN
  UPDATE 销售明细_检索 SET 商品名称 =
    (SELECT (SELECT g.name FROM 商品列表 g WHERE g.id = l.商品id) FROM 销售明细 l WHERE l.id = 销售明细_检索.rowid)
  WHERE rowid IN (SELECT l.id FROM 销售明细 l WHERE l.商品id IN (old.id, new.id));
END;

INSERT INTO 销售明细_检索 (rowid, id, 单号, 会员名称, 商品名称)
  SELECT id, id, 单号, 会员名称, 商品名称 FROM 销售明细1;
