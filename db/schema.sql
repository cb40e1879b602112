-- The delivered database: the shop's twelve tables, the goods' stock kept by triggers, six views
-- and their indexes.
-- Every table has an integer row key `id` that SQLite assigns as one more than the largest id.
-- Members, suppliers and goods never take back the id of a deleted row (AUTOINCREMENT): bills,
-- lines, shipments and stock movements keep naming a deleted one, and a row added later must
-- not inherit them.
-- Flags, names and remarks are TEXT; quantities, prices and amounts are NUMERIC so that sums
-- and sorts are numeric; columns holding the id of another row are INTEGER, so that the
-- decimal texts the program writes are stored as numbers and joins and filters use the indexes.

CREATE TABLE admin (
  id       INTEGER PRIMARY KEY,
  帐号     TEXT NOT NULL DEFAULT '',
  password TEXT NOT NULL DEFAULT '',   -- argon2id hash (libsodium crypto_pwhash_str)
  quanxian TEXT NOT NULL DEFAULT '',
  姓名     TEXT NOT NULL DEFAULT '',
  类型     TEXT NOT NULL DEFAULT '',   -- the role, by its name (an entry of group 13)
  备注     TEXT NOT NULL DEFAULT ''
);
CREATE INDEX admin_帐号 ON admin(帐号);

CREATE TABLE log (
  id   INTEGER PRIMARY KEY,
  name TEXT NOT NULL DEFAULT '',
  txt  TEXT NOT NULL DEFAULT '',
  time TEXT NOT NULL DEFAULT ''        -- UTC, YYYY-MM-DD HH:MM:SS
);
CREATE INDEX log_time ON log(time);
CREATE INDEX log_name ON log(name);

-- The category dictionary: a group row has sid 0, an entry has sid = its group's id.
CREATE TABLE 类型 (
  id   INTEGER PRIMARY KEY,
  sid  INTEGER NOT NULL DEFAULT 0,
  name TEXT NOT NULL DEFAULT '',
  备注 TEXT NOT NULL DEFAULT ''
);
CREATE INDEX 类型_sid ON 类型(sid);

CREATE TABLE quanxian (
  id   INTEGER PRIMARY KEY,
  sid  INTEGER NOT NULL DEFAULT 0,
  name TEXT NOT NULL DEFAULT '',
  备注 TEXT NOT NULL DEFAULT ''
);
CREATE INDEX quanxian_sid ON quanxian(sid);

CREATE TABLE 会员 (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  name     TEXT NOT NULL DEFAULT '',
  性别     TEXT NOT NULL DEFAULT '1',
  会员卡号 TEXT NOT NULL DEFAULT '',
  身份证   TEXT NOT NULL DEFAULT '',
  手机     TEXT NOT NULL DEFAULT '',
  地址     TEXT NOT NULL DEFAULT '',
  注册时间 TEXT NOT NULL DEFAULT '',
  备注     TEXT NOT NULL DEFAULT ''
);
CREATE INDEX 会员_会员卡号 ON 会员(会员卡号);
CREATE INDEX 会员_手机 ON 会员(手机);

CREATE TABLE 供应商 (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  name     TEXT NOT NULL DEFAULT '',
  联系人   TEXT NOT NULL DEFAULT '',
  电话     TEXT NOT NULL DEFAULT '',
  传真     TEXT NOT NULL DEFAULT '',
  地址     TEXT NOT NULL DEFAULT '',
  银行账户 TEXT NOT NULL DEFAULT '',
  备注     TEXT NOT NULL DEFAULT '',
  时间     TEXT NOT NULL DEFAULT ''
);

CREATE TABLE 商品列表 (
  id     INTEGER PRIMARY KEY AUTOINCREMENT,
  name   TEXT NOT NULL DEFAULT '',
  分类   INTEGER,                      -- 类型.id of group 2
  规格   INTEGER,                      -- 类型.id of group 3
  条形码 TEXT NOT NULL DEFAULT '',
  单位   INTEGER,                      -- 类型.id of group 1
  备注   TEXT NOT NULL DEFAULT ''
);
CREATE INDEX 商品列表_条形码 ON 商品列表(条形码);
CREATE INDEX 商品列表_分类 ON 商品列表(分类);

-- Stock movements: stock-in rows (类型 '0') add, stock-out rows of a sale hold a negative quantity.
CREATE TABLE 库存 (
  id       INTEGER PRIMARY KEY,
  商品id   INTEGER,
  供应商   INTEGER,                    -- 供应商.id
  规格     INTEGER,                    -- 类型.id of group 3
  单位     INTEGER,                    -- 类型.id of group 1
  数量     NUMERIC,
  单价     NUMERIC,
  入库时间 TEXT NOT NULL DEFAULT '',
  过期时间 TEXT NOT NULL DEFAULT '',
  类型     TEXT NOT NULL DEFAULT '0',
  单据编号 TEXT NOT NULL DEFAULT ''
);
CREATE INDEX 库存_商品id ON 库存(商品id, 数量);
CREATE INDEX 库存_数量 ON 库存(数量);
-- A goods' latest stock-in row, found by one seek.
CREATE INDEX 库存_入库 ON 库存(商品id, 类型, id);

-- Each goods' stock (the sum of its movements' quantities, 0 without any, and 0 when the sum is
-- within 0.0000001 of it, so that 0.3 − 0.1 − 0.2 shows 0, not a binary residue) and unit price
-- (that of its latest stock-in row, 0 without one), one row per goods, kept by the triggers below in
-- the transaction of every change to goods or movements. The values are stored exactly as the
-- sums give them (no column affinity), so a listing shows what summing the movements shows.
CREATE TABLE 商品库存 (
  商品id INTEGER PRIMARY KEY,
  数量,
  单价
);
CREATE INDEX 商品库存_数量 ON 商品库存(数量, 商品id);

CREATE TRIGGER 商品库存_新商品 AFTER INSERT ON 商品列表 BEGIN
  INSERT INTO 商品库存 (商品id, 数量, 单价) VALUES (new.id,
    coalesce((SELECT CASE WHEN abs(sum(k.数量)) < 0.0000001 THEN 0 ELSE sum(k.数量) END
                     FROM 库存 k WHERE k.商品id = new.id), 0),
    coalesce((SELECT k.单价 FROM 库存 k WHERE k.商品id = new.id AND k.类型 = '0'
              ORDER BY k.id DESC LIMIT 1), 0));
END;
CREATE TRIGGER 商品库存_删商品 AFTER DELETE ON 商品列表 BEGIN
  DELETE FROM 商品库存 WHERE 商品id = old.id;
END;
CREATE TRIGGER 商品库存_入库 AFTER INSERT ON 库存 BEGIN
  UPDATE 商品库存 SET
    数量 = coalesce((SELECT CASE WHEN abs(sum(k.数量)) < 0.0000001 THEN 0 ELSE sum(k.数量) END
                     FROM 库存 k WHERE k.商品id = new.商品id), 0),
    单价 = coalesce((SELECT k.单价 FROM 库存 k WHERE k.商品id = new.商品id AND k.类型 = '0'
                     ORDER BY k.id DESC LIMIT 1), 0)
  WHERE 商品id = new.商品id;
END;
CREATE TRIGGER 商品库存_删库存 AFTER DELETE ON 库存 BEGIN
  UPDATE 商品库存 SET
    数量 = coalesce((SELECT CASE WHEN abs(sum(k.数量)) < 0.0000001 THEN 0 ELSE sum(k.数量) END
                     FROM 库存 k WHERE k.商品id = old.商品id), 0),
    单价 = coalesce((SELECT k.单价 FROM 库存 k WHERE k.商品id = old.商品id AND k.类型 = '0'
                     ORDER BY k.id DESC LIMIT 1), 0)
  WHERE 商品id = old.商品id;
END;
-- A changed movement may have moved to another goods: both are worked out again.
CREATE TRIGGER 商品库存_改库存 AFTER UPDATE ON 库存 BEGIN
  UPDATE 商品库存 SET
    数量 = coalesce((SELECT CASE WHEN abs(sum(k.数量)) < 0.0000001 THEN 0 ELSE sum(k.数量) END
                     FROM 库存 k WHERE k.商品id = 商品库存.商品id), 0),
    单价 = coalesce((SELECT k.单价 FROM 库存 k WHERE k.商品id = 商品库存.商品id AND k.类型 = '0'
                     ORDER BY k.id DESC LIMIT 1), 0)
  WHERE 商品id IN (old.商品id, new.商品id);
END;

CREATE TABLE 销售单 (
  id       INTEGER PRIMARY KEY,
  单号     TEXT NOT NULL DEFAULT '',
  会员id   INTEGER,
  销售日期 TEXT NOT NULL DEFAULT '',
  仓库     INTEGER,                    -- 类型.id of group 22
  制单人   INTEGER,                    -- admin.id
  删除     TEXT NOT NULL DEFAULT '0',
  是否付款 TEXT NOT NULL DEFAULT '0',
  物流     TEXT NOT NULL DEFAULT '',
  备注     TEXT NOT NULL DEFAULT '',
  状态     TEXT NOT NULL DEFAULT '0'
);
CREATE INDEX 销售单_单号 ON 销售单(单号);
-- The day's bill count matches numbers with LIKE, which ignores ASCII case: only an index of
-- the same collation lets it seek the prefix instead of reading every bill.
CREATE INDEX 销售单_单号_nocase ON 销售单(单号 COLLATE NOCASE);
CREATE INDEX 销售单_删除 ON 销售单(删除, 是否付款);
-- One index for each preset filter of the sales list, so that its count reads only the bills
-- it lists and its pages come newest first without a sort: the default filter (the few bills
-- still open among a shop's years of bills), the deleted, the paid and signed for, the returned.
CREATE INDEX 销售单_未结 ON 销售单(删除) WHERE 删除='0' AND 是否付款<>'1' AND 物流<>'已签收';
CREATE INDEX 销售单_已删 ON 销售单(删除) WHERE 删除='1';
CREATE INDEX 销售单_签收 ON 销售单(物流, 是否付款, 删除);
CREATE INDEX 销售单_状态 ON 销售单(状态, 删除);
CREATE INDEX 销售单_会员id ON 销售单(会员id);

CREATE TABLE 销售明细 (
  id         INTEGER PRIMARY KEY,
  会员id     INTEGER,
  销售单id   INTEGER,
  单号       TEXT NOT NULL DEFAULT '',
  商品id     INTEGER,
  数量       NUMERIC,
  单价       NUMERIC,
  折扣率     NUMERIC,
  折扣后单价 NUMERIC,
  金额       NUMERIC,
  备注       TEXT NOT NULL DEFAULT '',
  状态       TEXT NOT NULL DEFAULT '0',
  时间       TEXT NOT NULL DEFAULT ''
);
CREATE INDEX 销售明细_销售单id ON 销售明细(销售单id);
CREATE INDEX 销售明细_单号 ON 销售明细(单号);
CREATE INDEX 销售明细_商品id ON 销售明细(商品id);

CREATE TABLE pay (
  id       INTEGER PRIMARY KEY,
  销售单id INTEGER,                    -- '' for an entry that belongs to no bill
  名称     TEXT NOT NULL DEFAULT '',
  时间     TEXT NOT NULL DEFAULT '',
  类型     TEXT NOT NULL DEFAULT '',
  金额     NUMERIC,
  备注     TEXT NOT NULL DEFAULT '',
  付款方式 INTEGER                     -- 类型.id of group 24
);
CREATE INDEX pay_销售单id ON pay(销售单id);
CREATE INDEX pay_时间 ON pay(时间);

CREATE TABLE 物流 (
  id         INTEGER PRIMARY KEY,
  会员id     INTEGER,
  销售单id   INTEGER,
  销售单单号 TEXT NOT NULL DEFAULT '',
  快递单号   TEXT NOT NULL DEFAULT '',
  快递公司   INTEGER,                  -- 类型.id of group 16
  公司名称   TEXT NOT NULL DEFAULT '',
  联系人     TEXT NOT NULL DEFAULT '',
  联系电话   TEXT NOT NULL DEFAULT '',
  收货地址   TEXT NOT NULL DEFAULT '',
  时间       TEXT NOT NULL DEFAULT ''
);
CREATE INDEX 物流_销售单id ON 物流(销售单id);

-- Views. Numbers that the views compute are written as texts with two decimals and the
-- trailing zeros (and a bare point) dropped: 25, 8.5, 12.34. A plain SUM of NUMERIC values
-- would show binary noise such as 0.30000000000000004.

-- One row per goods, every goods row, with the entries' names in place of their ids.
-- 数量 is the stock: the sum of the goods' movements, 0 for goods without any movement.
-- 单价 is the unit price of the goods' latest stock-in row (0 without one), and 金额 the
-- stock value: 数量 × 单价. Stock and price come from 商品库存, which the triggers above keep
-- equal to those sums, so that listing goods by stock needs no pass over every movement; the
-- CROSS JOIN keeps 商品库存 the outer loop, so its index gives the order by stock.
CREATE VIEW 商品列表1 AS
SELECT s.商品id AS id,
       g.name,
       c.name AS 分类,
       z.name AS 规格,
       g.条形码,
       u.name AS 单位,
       s.数量,
       s.单价,
       rtrim(rtrim(printf('%.2f', round(s.数量 * s.单价, 2)), '0'), '.') AS 金额,
       g.备注,
       g.分类 AS 分类id,
       g.规格 AS 规格id,
       g.单位 AS 单位id
FROM 商品库存 s
CROSS JOIN 商品列表 g ON g.id = s.商品id
LEFT JOIN 类型 c ON c.id = g.分类
LEFT JOIN 类型 z ON z.id = g.规格
LEFT JOIN 类型 u ON u.id = g.单位;

-- One row per stock movement, names in place of ids. 商品id2 is the goods' name and 供应商 the
-- supplier's name; 金额 is 数量 × 单价 of the movement itself. The names are looked up per row,
-- as in 销售单1: the stock-in list counts and pages through millions of movements, and a count
-- or a skipped row then reads 库存 alone. The rows and texts are those of left joins.
CREATE VIEW 库存统计 AS
SELECT k.id,
       k.商品id,
       (SELECT g.name FROM 商品列表 g WHERE g.id = k.商品id) AS 商品id2,
       (SELECT p.name FROM 供应商 p WHERE p.id = k.供应商) AS 供应商,
       (SELECT s.name FROM 类型 s WHERE s.id = k.规格) AS 规格,
       (SELECT u.name FROM 类型 u WHERE u.id = k.单位) AS 单位,
       k.数量,
       k.单价,
       rtrim(rtrim(printf('%.2f', round(coalesce(k.数量, 0) * coalesce(k.单价, 0), 2)), '0'), '.') AS 金额,
       k.入库时间,
       k.过期时间,
       k.类型,
       k.单据编号,
       k.供应商 AS 供应商id,
       k.规格 AS 规格id,
       k.单位 AS 单位id
FROM 库存 k;

-- One row per bill. 数量 and 金额 total the bill's lines that are not returned (状态 '1'),
-- so they give what the bill is still worth: a fully returned bill shows 0.
-- 仓库 shows the warehouse's name and 制单人 the author's display name (admin.姓名).
-- The names are looked up per row rather than joined: a list counts its rows over the whole
-- view, and a count then reads 销售单 (or an index of it) alone, while a join would look up
-- every bill's member, warehouse and author. The rows and texts are those of left joins.
CREATE VIEW 销售单1 AS
SELECT b.id,
       b.单号,
       b.会员id,
       (SELECT m.name FROM 会员 m WHERE m.id = b.会员id) AS 客户名称,
       rtrim(rtrim(printf('%.2f', coalesce((SELECT sum(l.数量) FROM 销售明细 l
              WHERE l.销售单id = b.id AND l.状态 <> '1'), 0)), '0'), '.') AS 数量,
       rtrim(rtrim(printf('%.2f', coalesce((SELECT sum(l.金额) FROM 销售明细 l
              WHERE l.销售单id = b.id AND l.状态 <> '1'), 0)), '0'), '.') AS 金额,
       b.销售日期,
       (SELECT w.name FROM 类型 w WHERE w.id = b.仓库) AS 仓库,
       (SELECT a.姓名 FROM admin a WHERE a.id = b.制单人) AS 制单人,
       b.删除,
       b.是否付款,
       b.物流,
       b.状态,
       b.备注
FROM 销售单 b;

-- One row per sale line, names in place of ids; 条形码, 规格 and 单位 are the goods'.
-- Looked up per row, as in 销售单1, so that counting the lines reads 销售明细 alone.
CREATE VIEW 销售明细1 AS
SELECT l.id,
       l.销售单id,
       l.单号,
       l.会员id,
       l.商品id,
       (SELECT g.条形码 FROM 商品列表 g WHERE g.id = l.商品id) AS 条形码,
       (SELECT m.name FROM 会员 m WHERE m.id = l.会员id) AS 会员名称,
       (SELECT g.name FROM 商品列表 g WHERE g.id = l.商品id) AS 商品名称,
       (SELECT s.name FROM 商品列表 g JOIN 类型 s ON s.id = g.规格 WHERE g.id = l.商品id) AS 规格,
       (SELECT u.name FROM 商品列表 g JOIN 类型 u ON u.id = g.单位 WHERE g.id = l.商品id) AS 单位,
       l.数量,
       l.单价,
       l.折扣率,
       l.折扣后单价,
       l.金额,
       l.状态,
       l.时间,
       l.备注
FROM 销售明细 l;

-- One row per shipment; 快递公司1 is the courier's name, 快递公司 its id.
CREATE VIEW 物流视图 AS
SELECT f.id,
       f.会员id,
       f.销售单id,
       f.销售单单号,
       f.快递单号,
       f.快递公司,
       c.name AS 快递公司1,
       f.公司名称,
       f.联系人,
       f.联系电话,
       f.收货地址,
       f.时间
FROM 物流 f
LEFT JOIN 类型 c ON c.id = f.快递公司;

-- One row per payment; 付款方式 is the method's name, 付款方式id its id.
-- The name is looked up per row rather than joined, as in 销售单1: the ledger counts every
-- payment and pages deep into them, and a count or a skipped row then reads pay alone.
CREATE VIEW 收支明细 AS
SELECT p.id,
       p.销售单id,
       p.名称,
       p.类型,
       (SELECT m.name FROM 类型 m WHERE m.id = p.付款方式) AS 付款方式,
       p.金额,
       p.时间,
       p.备注,
       p.付款方式 AS 付款方式id
FROM pay p;
