// Renders every window with sample rows into PNG files, without a display.
// Usage: yanhe-screenshots <output folder>

#include "app/main_window.h"
#include "app/window_registry.h"
#include "data/change_script.h"
#include "text/ini_file.h"
#include "ui/look_and_feel.h"

#include <QApplication>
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

// Members, goods and their stock, for sale entry and the record picker.
void addSaleSampleRows(data::AppContext& context)
{
    const data::Script script = {
        data::Sql(QStringLiteral(
            "insert into 会员(name,性别,会员卡号,身份证,手机,地址,注册时间,备注) values "
            "('李明','1','VIP0001','330106198805120011','13800138000','杭州市西湖区文三路90号','2026-03-02 01:20:00','老客户'),"
            "('李小红','0','VIP0002','330102199201230024','13911112222','杭州市上城区解放路12号','2026-05-18 07:45:10',''),"
            "('王建国','1','VIP0003','','13700001111','宁波市海曙区中山西路8号','2026-07-09 02:03:00','月结')")),
        data::Sql(QStringLiteral(
            "insert into 商品列表(id,name,分类,规格,条形码,单位,备注) values "
            "(1,'农夫山泉饮用水 550ml',10,12,'6901234567892',7,''),"
            "(2,'可口可乐 330ml',10,12,'6928804011173',7,'夏季热销'),"
            "(3,'统一老坛酸菜牛肉面',9,21,'6925303721398',6,''),"
            "(4,'得力中性笔 0.5mm',11,29,'6903148091316',4,''),"
            "(5,'维达抽纸 3层',11,12,'6901236341261',5,'')")),
        data::Sql(QStringLiteral(
            "insert into 库存(商品id,数量,单价,入库时间,类型) values "
            "(1,240,'1.5','2026-12-01 02:00:00','0'),(2,120,'2.5','2026-12-01 02:00:00','0'),"
            "(3,18,'45.8','2026-12-02 03:00:00','0'),(4,60,'9.9','2026-12-03 04:00:00','0'),"
            "(5,35,'12.8','2026-12-03 04:00:00','0'),(1,-24,'1.5','2026-12-05 06:00:00','1')")),
    };
    data::runChangeScript(context.db, script);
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
    addSaleSampleRows(context);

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
