#include "shop.h"

#include "data/database.h"
#include "data/schema_upgrade.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace bench {
namespace {

// Kept in the file's application_id (its user_version is the program's schema version) and
// bumped whenever the generated rows change, so that an older file is made again.
constexpr int GeneratorVersion = 7;

void run(data::Database& db, const char* what, const data::Sql& statement)
{
    QElapsedTimer timer;
    timer.start();
    db.begin();
    if (!db.execute(statement)) {
        std::fprintf(stderr, "generating %s failed: %s\n", what, qPrintable(db.lastErrorMessage()));
        std::exit(1);
    }
    db.commit();
    std::fprintf(stderr, "generated %s in %.1f s\n", what, timer.elapsed() / 1000.0);
}

// Numbers 1..n as the rows of a recursive table.
QString numbers(const char* name)
{
    return QStringLiteral("with recursive %1(i) as (select 1 union all select i+1 from %1 where i<?) ")
        .arg(QString::fromUtf8(name));
}

void fill(data::Database& db, const ShopSize& size)
{
    // Millions of index entries: a large page cache keeps the fill off the disk until commit.
    db.execute(data::Sql(QStringLiteral("pragma cache_size=-2000000")));
    run(db, "suppliers",
        data::Sql(numbers("n") + QStringLiteral(
            "insert into 供应商(name,联系人,电话,传真,地址,银行账户,备注,时间) select "
            "'供应商' || i, '联系人' || (i % 997), '0571-' || printf('%08d', i * 37 % 100000000), '', "
            "'浙江省杭州市' || (i % 50) || '号', '6222' || printf('%012d', i), '', "
            "datetime(1577836800 + i * 3600, 'unixepoch') from n"), {size.suppliers}));
    run(db, "members",
        data::Sql(numbers("n") + QStringLiteral(
            "insert into 会员(name,性别,会员卡号,身份证,手机,地址,注册时间) select "
            "'会员' || i, case when i % 3 = 0 then '0' else '1' end, 'VIP' || printf('%07d', i), "
            "'330106' || printf('%012d', i * 7919 % 1000000000000), '13' || printf('%09d', i * 104729 % 1000000000), "
            "'杭州市西湖区文三路' || (i % 500) || '号', datetime(1577836800 + i * 600, 'unixepoch') from n"),
            {size.members}));
    // Mostly stock-in rows; every tenth row is the stock-out of a sale. Goods ids are spread so
    // that each goods has about the same number of movements. The movements go in before the
    // goods: each goods then works out its stock once, as it is added, instead of at every
    // movement.
    run(db, "stock movements",
        data::Sql(numbers("n") + QStringLiteral(
            "insert into 库存(商品id,供应商,规格,单位,数量,单价,入库时间,过期时间,类型,单据编号) select "
            "1 + (i * 7919) % ?, 1 + i % ?, case i % 3 when 0 then 12 when 1 then 21 else 29 end, 4 + i % 5, "
            "case when i % 10 = 0 then -(1 + i % 5) else 1 + i % 100 end, "
            "printf('%.2f', 1 + (i % 2000) / 10.0), datetime(1577836800 + i * 30, 'unixepoch'), "
            "'2027-' || printf('%02d', 1 + i % 12) || '-' || printf('%02d', 1 + i % 28), "
            "case when i % 10 = 0 then '1' else '0' end, "
            "case when i % 10 = 0 then 'YH-2024' || (1 + i % 12) || (1 + i % 28) || '-' || (i % 50) else '' end "
            "from n"), {size.movements, size.goods, size.suppliers}));
    // Categories 9..11, sizes 12, 21, 29, units 4..8: the delivered entries.
    run(db, "goods",
        data::Sql(numbers("n") + QStringLiteral(
            "insert into 商品列表(name,分类,规格,条形码,单位,备注) select "
            "case i % 4 when 0 then '矿泉水' when 1 then '饼干' when 2 then '洗衣液' else '牛奶' end || i, "
            "9 + i % 3, case i % 3 when 0 then 12 when 1 then 21 else 29 end, "
            "'69' || printf('%011d', i), 4 + i % 5, '' from n"), {size.goods}));
    // Bills every 150 seconds from 2020-01-01 (576 a day, numbered within their day as sale
    // entry numbers them), one warehouse, one author. The flags are spread so that the lists
    // have a shop's proportions: about 1 % deleted, 2 % returned, 90 % paid and most of those
    // signed for, and about 1.5 % open (unpaid and not signed for) in the default filter.
    run(db, "bills",
        data::Sql(numbers("n") + QStringLiteral(
            "insert into 销售单(单号,会员id,销售日期,仓库,制单人,删除,是否付款,物流,备注,状态) select "
            "'YH-' || y || m || d || '-' || ((i - 1) % 576 + 1), 1 + (i * 7919) % ?, y || '-' || m || '-' || d, "
            "23, 1, case when h = 0 then '1' else '0' end, case when h < 10 then '0' else '1' end, "
            "case when g < 80 then '已签收' when g < 88 then '已发货' when g < 93 then '' "
            "when g < 96 then '已退货' when g < 98 then '已拒收' else '已签收' end, "
            "case when (i / 100) % 20 = 0 then '加急' else '' end, case when h in (1, 2) then '1' else '0' end "
            "from (select i, (i * 37) % 100 as h, ((i * 53) / 7) % 100 as g, "
            "cast(strftime('%Y', t, 'unixepoch') as integer) as y, cast(strftime('%m', t, 'unixepoch') as integer) as m, "
            "cast(strftime('%d', t, 'unixepoch') as integer) as d "
            "from (select i, 1577836800 + (i - 1) * 150 as t from n))"),
            {size.bills, size.members}));
    // The lines of each bill in turn, dated on the bill's day; a returned bill's lines are
    // returned, and one line in 500 of the others on its own.
    run(db, "sale lines",
        data::Sql(numbers("n") + QStringLiteral(
            "insert into 销售明细(会员id,销售单id,单号,商品id,数量,单价,折扣率,折扣后单价,金额,备注,状态,时间) select "
            "b.会员id, b.id, b.单号, 商品id, 数量, 单价, 折扣率, round(单价 * 折扣率 / 100.0, 2), "
            "round(数量 * round(单价 * 折扣率 / 100.0, 2), 2), case when i % 50 = 0 then '赠品' else '' end, "
            "case when b.状态 = '1' or i % 500 = 0 then '1' else '0' end, "
            "date(1577836800 + (b.id - 1) * 150, 'unixepoch') "
            "from (select i, 1 + (i * 104729) % ? as 商品id, 1 + i % 5 as 数量, "
            "round(1 + (i % 2000) / 10.0, 2) as 单价, case when i % 4 = 0 then 90 else 100 end as 折扣率 "
            "from n) join 销售单 b on b.id = (i - 1) / ? + 1"),
            {qint64(size.bills) * size.linesPerBill, size.goods, size.linesPerBill}));
    // Payments every 75 seconds over the bills' years, two to a bill in turn; every tenth an
    // entry of no bill, every twentieth an expense (stored with its "-"), four methods.
    run(db, "payments",
        data::Sql(numbers("n") + QStringLiteral(
            "insert into pay(销售单id,名称,时间,类型,金额,备注,付款方式) select "
            "case when i % 10 = 0 then '' else 1 + ((i - 1) / 2) % ? end, "
            "case when i % 10 = 0 then '杂项' || (i % 97) else '销售' end, "
            "date(1577836800 + (i - 1) * 75, 'unixepoch'), "
            "case when i % 20 = 7 then '支出' else '收入' end, "
            "case when i % 20 = 7 then '-' else '' end || printf('%.2f', 1 + (i % 5000) / 10.0), "
            "case when i % 50 = 0 then '定金' else '' end, 25 + i % 4 from n"),
            {size.payments, size.bills}));
    run(db, "statistics", data::Sql(QStringLiteral("analyze")));
}

// The generated rows' file, made first when it is missing or was made for other sizes.
QString madeShop(const ShopSize& size)
{
    const QString folder = QStringLiteral(BENCH_DIR);
    const QString path = folder + QStringLiteral("/shop.db");
    QDir().mkpath(folder);
    {
        data::Database db;
        if (QFile::exists(path) && db.open(path)) {
            data::RecordSet version = db.query(data::Sql(QStringLiteral("pragma application_id")));
            version.next();
            if (version.read(QStringLiteral("application_id")).toInt() == GeneratorVersion)
                return path;
        }
    }
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(PRISTINE_DB), path)
        || !QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
        std::fprintf(stderr, "cannot copy %s to %s\n", PRISTINE_DB, qPrintable(path));
        std::exit(1);
    }
    data::Database db;
    if (!db.open(path)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        std::exit(1);
    }
    fill(db, size);
    db.execute(data::Sql(QStringLiteral("pragma application_id=%1").arg(GeneratorVersion)));
    return path;
}

// A shop made before the search indexes gets them as the program gives them to such a
// database at its first start, and the time it takes is reported.
void addSearchIndexes(const QString& path)
{
    data::Database db;
    if (!db.open(path) || data::schemaIsCurrent(db))
        return;
    QElapsedTimer timer;
    timer.start();
    if (data::upgradeSchema(db) != 0) {
        std::fprintf(stderr, "building the search indexes failed: %s\n", qPrintable(db.lastErrorMessage()));
        std::exit(1);
    }
    std::fprintf(stderr, "built the search indexes in %.1f s\n", timer.elapsed() / 1000.0);
}

} // namespace

QString shopDatabase(const ShopSize& size)
{
    const QString path = madeShop(size);
    addSearchIndexes(path);
    return path;
}

} // namespace bench
