// Renders every window with sample rows into PNG files, without a display.
// Usage: yanhe-screenshots <output folder>

#include "app/main_window.h"
#include "app/window_registry.h"
#include "data/change_script.h"
#include "text/ini_file.h"
#include "ui/look_and_feel.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

bool save(QWidget* window, const QString& folder, const QString& name)
{
    window->show();
    QApplication::processEvents();
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    const bool ok = window->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    window->close();
    QApplication::processEvents();
    return ok;
}

void addSampleRows(data::AppContext& context)
{
    data::Script script;
    const char* const samples[][2] = {
        {"超级管理员", "超级管理员增加了，cashier1，姓名为，王小丽"},
        {"admin", "超级管理员在单位下增加了，箱"},
        {"王小丽", "增加了会员：李明"},
        {"王小丽", "用户:cashier1,王小丽退出了系统！"},
    };
    for (const auto& sample : samples)
        script.push_back(data::makeLogInsert(QString::fromUtf8(sample[0]), QString::fromUtf8(sample[1])));
    script.push_back(data::Sql(QStringLiteral(
        "insert into admin(帐号,password,quanxian,姓名,类型,备注) values "
        "('cashier1','','1,2,3,4,5,6,7','王小丽','收银员','白班')")));
    for (int i = 0; i < 40; ++i)
        script.push_back(data::makeLogInsert(QStringLiteral("王小丽"),
                                             QStringLiteral("销售单 YH-2026121-%1 已保存").arg(i + 1)));
    data::runChangeScript(context.db, script);

    const text::IniFile settings(context.settingsPath());
    settings.write(QStringLiteral("home"), QStringLiteral("home1-1"), QStringLiteral("雁禾商贸 欢迎惠顾"));
    settings.write(QStringLiteral("home"), QStringLiteral("home2-1"), QStringLiteral("销售单"));
    settings.write(QStringLiteral("home"), QStringLiteral("home11-1"), QStringLiteral("收货地址："));
    settings.write(QStringLiteral("home"), QStringLiteral("home12-1"), QStringLiteral("请当面核对商品数量。"));
    settings.write(QStringLiteral("home"), QStringLiteral("home13-1"), QStringLiteral("备注："));
    settings.write(QStringLiteral("xiaoshou"), QStringLiteral("zijian"), QStringLiteral("1"));
}

// Bills in every state with their lines and shipments. Members and goods are found by name, so
// that other sample rows may come before them.
void addSampleSales(data::AppContext& context)
{
    data::Script script;
    auto add = [&script](const char* sql) { script.push_back(data::Sql(QString::fromUtf8(sql))); };
    add("insert into 会员(name,性别,会员卡号,身份证,手机,地址,注册时间) values "
        "('张伟','1','VIP0001','','13800001111','杭州市西湖区文三路88号','2026-01-05 02:00:00'),"
        "('李娜','0','VIP0002','','13900002222','杭州市滨江区江南大道1号','2026-01-06 03:00:00'),"
        "('王芳','0','VIP0003','','13700003333','宁波市海曙区中山西路5号','2026-01-08 04:00:00'),"
        "('刘洋','1','VIP0004','','13600004444','绍兴市越城区解放路66号','2026-01-09 05:00:00')");
    add("insert into 商品列表(name,分类,规格,条形码,单位,备注) values "
        "('农夫山泉550ml',10,12,'6921168509256',7,''),('奥利奥饼干',9,21,'6901668054821',5,''),"
        "('蓝月亮洗衣液',11,12,'6902022135214',7,''),('伊利纯牛奶',10,29,'6907992500133',6,'')");
    // 单号, member, date, deleted, paid, shipping, remark, returned.
    const char* const bills[][8] = {
        {"YH-2026115-1", "张伟", "2026-1-15", "0", "1", "已签收", "", "0"},
        {"YH-2026116-1", "李娜", "2026-1-16", "1", "0", "", "重复开单", "0"},
        {"YH-2026118-1", "王芳", "2026-1-18", "0", "1", "已发货", "月结客户", "0"},
        {"YH-2026120-1", "刘洋", "2026-1-20", "0", "0", "已拒收", "", "0"},
        {"YH-2026122-1", "张伟", "2026-1-22", "0", "0", "", "客户退货", "1"},
        {"YH-2026125-1", "李娜", "2026-1-25", "0", "0", "已退货", "", "0"},
        {"YH-2026128-1", "王芳", "2026-1-28", "0", "1", "已签收", "", "0"},
        {"YH-202621-1", "刘洋", "2026-2-1", "0", "0", "", "", "0"},
        {"YH-202623-1", "张伟", "2026-2-3", "0", "0", "已发货", "加急", "0"},
    };
    // Goods name, quantity, unit price, rate, discounted price, amount of each bill's lines.
    const char* const lines[][6] = {
        {"农夫山泉550ml", "24", "2", "100", "2", "48"},
        {"奥利奥饼干", "3", "12.5", "100", "12.5", "37.5"},
        {"蓝月亮洗衣液", "2", "39.9", "90", "35.91", "71.82"},
        {"伊利纯牛奶", "4", "10", "85", "8.5", "34"},
    };
    int billNumber = 0;
    for (const auto& b : bills) {
        ++billNumber;
        script.push_back(data::Sql(
            QStringLiteral("insert into 销售单(单号,会员id,销售日期,仓库,制单人,删除,是否付款,物流,备注,状态) "
                           "values (?,(select id from 会员 where name=?),?,23,1,?,?,?,?,?)"),
            {QString::fromUtf8(b[0]), QString::fromUtf8(b[1]), QString::fromUtf8(b[2]), QString::fromUtf8(b[3]),
             QString::fromUtf8(b[4]), QString::fromUtf8(b[5]), QString::fromUtf8(b[6]), QString::fromUtf8(b[7])}));
        const int lineCount = 1 + (billNumber + 2) % 4;
        for (int l = 0; l < lineCount; ++l) {
            const auto& line = lines[(billNumber + l) % 4];
            script.push_back(data::Sql(
                QStringLiteral("insert into 销售明细(会员id,销售单id,单号,商品id,数量,单价,折扣率,折扣后单价,金额,备注,状态,时间) "
                               "select b.会员id, b.id, b.单号, (select id from 商品列表 where name=?), ?, ?, ?, ?, ?, ?, "
                               "b.状态, ? from 销售单 b where b.单号=?"),
                {QString::fromUtf8(line[0]), QString::fromUtf8(line[1]), QString::fromUtf8(line[2]),
                 QString::fromUtf8(line[3]), QString::fromUtf8(line[4]), QString::fromUtf8(line[5]),
                 l == 1 ? QStringLiteral("赠品") : QString(),
                 QDate::fromString(QString::fromUtf8(b[2]), QStringLiteral("yyyy-M-d")).toString(Qt::ISODate),
                 QString::fromUtf8(b[0])}));
        }
    }
    // The newest bill has two shipments: the screenshots open the shipments of the sales list's
    // first row.
    add("insert into 物流(会员id,销售单id,销售单单号,快递单号,快递公司,公司名称,联系人,联系电话,收货地址,时间) "
        "select 会员id, id, 单号, 'SF1402268823301', 17, '', '张伟', '13800001111', '杭州市西湖区文三路88号', '2026-02-03' "
        "from 销售单 where 单号='YH-202623-1'");
    add("insert into 物流(会员id,销售单id,销售单单号,快递单号,快递公司,公司名称,联系人,联系电话,收货地址,时间) "
        "select 会员id, id, 单号, '75313362884512', 18, '杭州禾丰贸易有限公司', '张伟', '13800001111', "
        "'杭州市西湖区文三路88号', '2026-02-04' from 销售单 where 单号='YH-202623-1'");
    if (data::runChangeScript(context.db, script) != 0)
        std::fprintf(stderr, "the sample sales could not be written: %s\n", qPrintable(context.db.lastErrorMessage()));
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QApplication application(argc, argv);
    ui::setUpLookAndFeel(application);
    application.setQuitOnLastWindowClosed(false);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(out);

    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("data"));
    data::AppContext context(folder.path());
    if (!QFile::copy(QStringLiteral(PRISTINE_DB), context.databasePath())
        || !QFile(context.databasePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        || !context.db.open(context.databasePath())) {
        std::fprintf(stderr, "cannot prepare the sample database\n");
        return 1;
    }
    context.user = {QStringLiteral("1"), QStringLiteral("admin"), data::SuperUserCode,
                    QStringLiteral("超级管理员"), QStringLiteral("管理员")};
    addSampleRows(context);
    addSampleSales(context);

    bool ok = true;
    auto* main = new app::MainWindow(context);
    main->showSignedIn();
    main->show();
    for (const app::RegisteredWindow& entry : app::registeredWindows()) {
        QWidget* window = entry.make(context, main);
        if (entry.prepare)
            entry.prepare(window);
        ok &= save(window, out, QString::fromUtf8(entry.name));
        if (window != main)
            window->deleteLater();
    }
    return ok ? 0 : 1;
}
