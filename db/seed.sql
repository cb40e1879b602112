-- First rows of the delivered database: the seven category groups with entries a shop can
-- start with, the permission groups, and the first account.

-- Category groups (sid 0) at their fixed ids, each followed by its first entries.
INSERT INTO 类型 (id, sid, name, 备注) VALUES
  (1,  0, '单位', '商品计量单位'),
  (2,  0, '商品分类', ''),
  (3,  0, '规格', ''),
  (4,  1, '个', ''),
  (5,  1, '件', ''),
  (6,  1, '箱', ''),
  (7,  1, '瓶', ''),
  (8,  1, '千克', ''),
  (9,  2, '食品', ''),
  (10, 2, '饮料', ''),
  (11, 2, '日用品', ''),
  (12, 3, '标准', ''),
  (13, 0, '管理员类型', '管理员的角色'),
  (14, 13, '管理员', '可删除操作日记'),
  (15, 13, '收银员', ''),
  (16, 0, '快递公司', ''),
  (17, 16, '顺丰速运', ''),
  (18, 16, '中通快递', ''),
  (19, 16, '圆通速递', ''),
  (20, 16, '中国邮政EMS', ''),
  (21, 3, '大号', ''),
  (22, 0, '仓库', ''),
  (23, 22, '总仓库', ''),
  (24, 0, '付款方式', ''),
  (25, 24, '现金', ''),
  (26, 24, '微信支付', ''),
  (27, 24, '支付宝', ''),
  (28, 24, '银行卡', ''),
  (29, 3, '小号', '');

-- Permission groups: listed by the administrator window, never read further.
INSERT INTO quanxian (id, sid, name, 备注) VALUES
  (1, 0, '商品销售', ''),
  (2, 0, '销售列表', ''),
  (3, 0, '收支明细', ''),
  (4, 0, '商品列表', ''),
  (5, 0, '系统日记', ''),
  (6, 0, '会员与供应商', ''),
  (7, 0, '系统管理', '');

-- The first account: the super user (permission 'ALL'), account admin, password admin,
-- stored as an argon2id hash. The password is changed in the program.
INSERT INTO admin (id, 帐号, password, quanxian, 姓名, 类型, 备注) VALUES
  (1, 'admin',
   '$argon2id$v=19$m=65536,t=2,p=1$9PXY23RWZ6HsICIT+0qfDg$F4JRc1VeJHyxZCbqbpfeAq1Sduywy8du4Ug21zm7pI8',
   'ALL', '超级管理员', '管理员', '初始帐号，请修改密码');
