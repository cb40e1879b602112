// Renders every window with sample rows into PNG files, without a display.
// Usage: yanhe-screenshots <output folder>

#include "app/main_window.h"
#include "app/window_registry.h"
#include "data/change_script.h"
#include "data/member_queries.h"
#include "data/supplier_queries.h"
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
    const data::MemberFields members[] = {
        {"李明", "1", "VIP0001", "110101198001011234", "13800138000", "北京市朝阳区建国路88号"},
        {"王芳", "0", "VIP0002", "310101199002023456", "13900139000", "上海市黄浦区南京东路1号"},
        {"张伟", "1", "", "440101198503034567", "13700137000", "广州市天河区体育西路"},
    };
    for (const data::MemberFields& member : members)
        script.push_back(data::memberInsert(member));
    const data::SupplierFields suppliers[] = {
        {"华联食品批发", "陈经理", "010-65001234", "010-65001235", "北京市丰台区新发地", "6222020200112233445",
         "每周二送货"},
        {"青山饮料有限公司", "刘女士", "021-58001234", "", "上海市浦东新区张江路", "6217000010022233344", ""},
    };
    for (const data::SupplierFields& supplier : suppliers)
        script.push_back(data::supplierInsert(supplier));
    data::runChangeScript(context.db, script);

    const text::IniFile settings(context.settingsPath());
    settings.write(QStringLiteral("home"), QStringLiteral("home1-1"), QStringLiteral("雁禾商贸 欢迎惠顾"));
    settings.write(QStringLiteral("home"), QStringLiteral("home2-1"), QStringLiteral("销售单"));
    settings.write(QStringLiteral("home"), QStringLiteral("home11-1"), QStringLiteral("收货地址："));
    settings.write(QStringLiteral("home"), QStringLiteral("home12-1"), QStringLiteral("请当面核对商品数量。"));
    settings.write(QStringLiteral("home"), QStringLiteral("home13-1"), QStringLiteral("备注："));
    settings.write(QStringLiteral("xiaoshou"), QStringLiteral("zijian"), QStringLiteral("1"));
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
