-- The number of sale lines of each member, of each goods and of each bill number, kept by
-- triggers in the transaction of every change to 销售明细: a search by member or goods name,
-- or by bill number, counts the lines of the matching names (numbers) by adding up their
-- numbers instead of reading every line. A line naming no member (goods) is in neither. A database made before these tables gets them from
-- this script once, at start: it creates them and counts the lines already there.
CREATE TABLE 销售明细_会员行数 (会员id INTEGER PRIMARY KEY, n INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE 销售明细_商品行数 (商品id INTEGER PRIMARY KEY, n INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE 销售明细_单号行数 (单号 TEXT PRIMARY KEY, n INTEGER NOT NULL) WITHOUT ROWID;

INSERT INTO 销售明细_会员行数 (会员id, n)
  SELECT 会员id, count(*) FROM 销售明细 WHERE 会员id IS NOT NULL GROUP BY 会员id;
INSERT INTO 销售明细_商品行数 (商品id, n)
  SELECT 商品id, count(*) FROM 销售明细 WHERE 商品id IS NOT NULL GROUP BY 商品id;
INSERT INTO 销售明细_单号行数 (单号, n)
  SELECT 单号, count(*) FROM 销售明细 WHERE 单号 IS NOT NULL GROUP BY 单号;

CREATE TRIGGER 销售明细_行数_新 AFTER INSERT ON 销售明细 BEGIN
  INSERT INTO 销售明细_会员行数 (会员id, n) SELECT new.会员id, 1 WHERE new.会员id IS NOT NULL
    ON CONFLICT (会员id) DO UPDATE SET n = n + 1;
  INSERT INTO 销售明细_商品行数 (商品id, n) SELECT new.商品id, 1 WHERE new.商品id IS NOT NULL
    ON CONFLICT (商品id) DO UPDATE SET n = n + 1;
  INSERT INTO 销售明细_单号行数 (单号, n) SELECT new.单号, 1 WHERE new.单号 IS NOT NULL
    ON CONFLICT (单号) DO UPDATE SET n = n + 1;
END;
CREATE TRIGGER 销售明细_行数_删 AFTER DELETE ON 销售明细 BEGIN
  UPDATE 销售明细_会员行数 SET n = n - 1 WHERE 会员id = old.会员id;
  UPDATE 销售明细_商品行数 SET n = n - 1 WHERE 商品id = old.商品id;
  UPDATE 销售明细_单号行数 SET n = n - 1 WHERE 单号 = old.单号;
END;
CREATE TRIGGER 销售明细_行数_改会员 AFTER UPDATE OF 会员id ON 销售明细 WHEN old.会员id IS NOT new.会员id BEGIN
  UPDATE 销售明细_会员行数 SET n = n - 1 WHERE 会员id = old.会员id;
  INSERT INTO 销售明细_会员行数 (会员id, n) SELECT new.会员id, 1 WHERE new.会员id IS NOT NULL
    ON CONFLICT (会员id) DO UPDATE SET n = n + 1;
END;
CREATE TRIGGER 销售明细_行数_改商品 AFTER UPDATE OF 商品id ON 销售明细 WHEN old.商品id IS NOT new.商品id BEGIN
  UPDATE 销售明细_商品行数 SET n = n - 1 WHERE 商品id = old.商品id;
  INSERT INTO 销售明细_商品行数 (商品id, n) SELECT new.商品id, 1 WHERE new.商品id IS NOT NULL
    ON CONFLICT (商品id) DO UPDATE SET n = n + 1;
END;
CREATE TRIGGER 销售明细_行数_改单号 AFTER UPDATE OF 单号 ON 销售明细 WHEN old.单号 IS NOT new.单号 BEGIN
  UPDATE 销售明细_单号行数 SET n = n - 1 WHERE 单号 = old.单号;
  INSERT INTO 销售明细_单号行数 (单号, n) SELECT new.单号, 1 WHERE new.单号 IS NOT NULL
    ON CONFLICT (单号) DO UPDATE SET n = n + 1;
END;
