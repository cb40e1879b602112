// Renders every window with sample rows into PNG files, without a display.
// Usage: yanhe-screenshots <output folder>

#include "app/main_window.h"
#include "window_registry.h"
#include "data/change_script.h"
#include "data/member_queries.h"
#include "data/supplier_queries.h"
#include "sales/sale_entry_window.h"
#include "text/grid_table.h"
#include "text/ini_file.h"
#include "ui/look_and_feel.h"
#include "ui/message_service.h"
#include "ui/print_grid.h"
#include "ui/program_service.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Shows the window and lets pending events run so it is laid out and painted, then grabs it into
// <name>.png in folder. It prints the outcome, closes the window and lets its close run before
// returning whether the file was written.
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

// Queues the sample log rows, a cashier account, members and suppliers into one script and runs
// it; then writes the settings values the windows read.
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
    // 40 log rows on top of the four above, so the log list has several pages to show.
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

    // These values go to the settings file whose path the context gives.
    const text::IniFile settings(context.settingsPath());
    settings.write(QStringLiteral("home"), QStringLiteral("home1-1"), QStringLiteral("雁禾商贸 欢迎惠顾"));
    settings.write(QStringLiteral("home"), QStringLiteral("home2-1"), QStringLiteral("销售单"));
    settings.write(QStringLiteral("home"), QStringLiteral("home11-1"), QStringLiteral("服务电话：0571-88886666"));
    settings.write(QStringLiteral("home"), QStringLiteral("home12-1"), QStringLiteral("请当面核对商品数量。"));
    settings.write(QStringLiteral("home"), QStringLiteral("home13-1"), QStringLiteral("备注："));
    settings.write(QStringLiteral("xiaoshou"), QStringLiteral("zijian"), QStringLiteral("1"));
}

// Each window is closed once its picture is taken; closing the sign-in window must not end the
// run, or no modal window after it would open.
class KeepRunning : public ui::ProgramService {
public:
    // Closing a window may ask the program to end or restart; both do nothing here, so the run
    // goes on.
    void end() override {}
    void restart() override {}
};

// Answers every message box with its first button, as an operator going ahead would.
class GoAhead : public ui::MessageService {
public:
    // Installs itself for as long as it exists and removes itself when destroyed, so its scope
    // bounds which boxes it answers.
    GoAhead() { ui::setMessageService(this); }
    ~GoAhead() override { ui::setMessageService(nullptr); }
    // Buttons are counted from 1, so 1 is the first button.
    int kitBox(QWidget*, const QString&, const QString&, const QStringList&, const QString&) override { return 1; }
    ui::PlainAnswer plainBox(QWidget*, const QString&, const QString&, ui::Icon, ui::PlainButtons) override
    {
        return ui::PlainAnswer::Ok;
    }
};

// A sale of six lines printed with sale entry's 打印预览 on the delivered bill template: the
// preview as the operator sees it, and its two pages (five lines and the page sums under the
// template's label, then the last line with the sale's totals).
bool saveBillPages(data::AppContext& context, QWidget* main, const QString& folder)
{
    // QFile::copy does not overwrite an existing file, so a template left from an earlier run is
    // removed first.
    QFile::remove(context.billTemplatePath());
    if (!QFile::copy(QStringLiteral(BILL_TEMPLATE), context.billTemplatePath())) {
        std::fprintf(stderr, "cannot copy the bill template\n");
        return false;
    }
    auto* entry = new sales::SaleEntryWindow(context, sales::SaleEntryMode::NewSale, main);
    entry->setCustomer(QStringLiteral("李明"), 1, QStringLiteral("13800138000"),
                       QStringLiteral("杭州市西湖区文三路90号"));
    // Columns: line number, barcode, name, specification, unit, quantity, unit price, rate,
    // discounted price, amount, remark. appendLine takes them in a different order, as mapped
    // below.
    const char* const lines[][11] = {
        {"1", "6901234567892", "农夫山泉饮用天然水550ml", "550ml", "箱", "12", "24", "100", "24", "288", ""},
        {"2", "6920202888883", "康师傅红烧牛肉面", "五连包", "提", "20", "12.5", "95", "11.875", "237.5", "促销"},
        {"3", "6902538004045", "蒙牛纯牛奶250ml", "250ml", "箱", "8", "56", "100", "56", "448", ""},
        {"4", "6911988010316", "旺旺雪饼", "520g", "袋", "15", "16.8", "90", "15.12", "226.8", ""},
        {"5", "6923644272159", "金龙鱼食用调和油5L", "5L", "桶", "6", "69.9", "100", "69.9", "419.4", "赠品1桶"},
        {"6", "6954767410388", "清风抽纸三层", "10包", "提", "10", "23", "100", "23", "230", ""},
    };
    for (const auto& line : lines) {
        const auto text = [&line](int column) { return QString::fromUtf8(line[column - 1]); };
        // parse gives an optional that is dereferenced without a check, so every figure in the
        // table must parse.
        const auto figure = [&text](int column) { return *text::Decimal::parse(text(column)); };
        entry->appendLine({text(1).toLongLong(), text(3), figure(6), figure(7), figure(8), figure(9), figure(10), text(11),
                           text(2), text(4), text(5)});
    }
    entry->findChild<QLineEdit*>(QStringLiteral("编辑框_备注"))->setText(QStringLiteral("周五前送达"));
    entry->show();
    QApplication::processEvents();

    bool ok = true;
    // While the click on 打印预览 is still running, this timer is what finds the preview, grabs it and
    // rejects it, so the click can return.
    QTimer previewWatch;
    previewWatch.setInterval(20);
    QObject::connect(&previewWatch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(widget);
            if (!preview || !preview->isVisible())
                continue;
            // Stopped at once so a later tick does not grab a preview that is already being
            // closed.
            previewWatch.stop();
            // Both pages at once, as the operator shows them with the preview's own button.
            if (auto* pages = preview->findChild<QPrintPreviewWidget*>()) {
                pages->setAllPagesViewMode();
                pages->fitInView();
            }
            QApplication::processEvents();
            const QString path = folder + QStringLiteral("/bill-preview.png");
            const bool saved = preview->grab().save(path);
            std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
            ok &= saved;
            // Rejecting closes the preview without printing, which ends the click below.
            preview->reject();
        }
    });
    previewWatch.start();
    // Any box raised while printing is answered with its first button until this function returns.
    GoAhead goAhead;
    entry->findChild<QPushButton*>(QStringLiteral("按钮_打印预览"))->click();
    // Also stopped here in case no preview ever appeared.
    previewWatch.stop();

    // Reads the grid table behind the bill's data source 数据源1, which the printing filled.
    const text::GridTable& bill = entry->findChild<ui::GridDataSource*>(QStringLiteral("数据源1"))->table;
    const int pages = ui::gridPageCount(bill);
    // Six lines on this template make two pages; any other count is reported as a failure.
    if (pages != 2) {
        std::fprintf(stderr, "the six-line bill has %d pages instead of 2\n", pages);
        ok = false;
    }
    // Each page, counted from 1, is rendered directly to its own PNG.
    for (int page = 1; page <= pages; ++page) {
        const QString path = folder + QStringLiteral("/bill-page-%1.png").arg(page);
        const bool saved = ui::renderGridPage(bill, page, 200).save(path);
        std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
        ok &= saved;
    }
    entry->close();
    // deleteLater rather than delete, since events for the closed window may still be queued.
    entry->deleteLater();
    return ok;
}

// Goods of every category with stock-ins and a sale's stock-out, so the goods list shows stock
// and value and the stock-in list both kinds of movement.
void addGoodsSampleRows(data::AppContext& context)
{
    // The stock rows refer to goods ids 1 to 6 and supplier 1, so they hold only on a database
    // where these inserts get the first ids. The last statement is a stock-out with a negative
    // quantity, tied to a bill number.
    const char* const statements[] = {
        "insert into 供应商(name,联系人,电话,传真,地址,银行账户,备注,时间) values "
        "('禾丰食品批发','陈国栋','0571-86001234','','杭州市余杭区良渚路8号','','',datetime('now'))",
        "insert into 商品列表(name,分类,规格,条形码,单位,备注) values "
        "('康师傅红烧牛肉面','9','12','6920152400012','5','整箱24袋'),"
        "('农夫山泉550ml','10','12','6921168509256','7',''),"
        "('可口可乐330ml','10','29','6928804011128','7','罐装'),"
        "('维达抽纸','11','21','6901236340012','4','三层'),"
        "('金龙鱼大米5kg','9','21','6948195800101','4',''),"
        "('旺旺雪饼','9','29','6911988005021','4','临期促销')",
        "insert into 库存(商品id,供应商,规格,单位,数量,单价,入库时间,过期时间) values "
        "(1,1,12,5,'20','58.5','2026-03-02 01:30:00','2026-09-01'),"
        "(2,1,12,7,'240','1.2','2026-03-02 01:32:10','2027-03-01'),"
        "(3,1,29,7,'96','2.1','2026-03-05 02:00:00','2027-01-15'),"
        "(4,1,21,4,'36','12.8','2026-03-06 06:45:00',''),"
        "(5,1,21,4,'15','42','2026-03-08 03:10:00','2026-12-31'),"
        "(6,1,29,4,'8','6.5','2026-03-09 07:20:00','2026-04-30'),"
        "(2,1,12,7,'120','1.15','2026-03-12 02:05:00','2027-03-10')",
        "insert into 库存(商品id,数量,单价,入库时间,类型,单据编号) values "
        "(2,'-24','2','2026-03-13 04:00:00','1','YH-2026313-1')",
    };
    data::Script script;
    for (const char* statement : statements)
        script.push_back(data::Sql(QString::fromUtf8(statement)));
    data::runChangeScript(context.db, script);
}

// More members, goods and their stock, for sale entry and the record picker.
void addSaleSampleRows(data::AppContext& context)
{
    // The stock rows find their goods by barcode, so they do not depend on the ids the goods
    // receive.
    const data::Script script = {
        data::Sql(QStringLiteral(
            "insert into 会员(name,性别,会员卡号,身份证,手机,地址,注册时间,备注) values "
            "('李小红','0','VIP0003','330102199201230024','13911112222','杭州市上城区解放路12号','2026-05-18 07:45:10',''),"
            "('王建国','1','VIP0004','','13700001111','宁波市海曙区中山西路8号','2026-07-09 02:03:00','月结')")),
        data::Sql(QStringLiteral(
            "insert into 商品列表(name,分类,规格,条形码,单位,备注) values "
            "('统一老坛酸菜牛肉面',9,21,'6925303721398',6,''),"
            "('得力中性笔 0.5mm',11,29,'6903148091316',4,'')")),
        data::Sql(QStringLiteral(
            "insert into 库存(商品id,数量,单价,入库时间,类型) "
            "select id, 18, '45.8', '2026-12-02 03:00:00', '0' from 商品列表 where 条形码='6925303721398' "
            "union all "
            "select id, 60, '9.9', '2026-12-03 04:00:00', '0' from 商品列表 where 条形码='6903148091316'")),
    };
    // A failure is reported, but the run goes on with whatever was stored.
    if (data::runChangeScript(context.db, script) != 0)
        std::fprintf(stderr, "the sale sample rows were not stored\n");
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
    // bills rows are numbered from 1 to vary each bill's lines.
    int billNumber = 0;
    for (const auto& b : bills) {
        ++billNumber;
        // The member is found by name, and the warehouse and maker fields are fixed for every
        // bill.
        script.push_back(data::Sql(
            QStringLiteral("insert into 销售单(单号,会员id,销售日期,仓库,制单人,删除,是否付款,物流,备注,状态) "
                           "values (?,(select id from 会员 where name=?),?,23,1,?,?,?,?,?)"),
            {QString::fromUtf8(b[0]), QString::fromUtf8(b[1]), QString::fromUtf8(b[2]), QString::fromUtf8(b[3]),
             QString::fromUtf8(b[4]), QString::fromUtf8(b[5]), QString::fromUtf8(b[6]), QString::fromUtf8(b[7])}));
        // Bill 1 gets 1+(3%4) = 4 lines, bill 2 gets 1+(4%4) = 1, bill 3 gets 2 and bill 4 gets 3,
        // and then the cycle repeats.
        const int lineCount = 1 + (billNumber + 2) % 4;
        for (int l = 0; l < lineCount; ++l) {
            // Each bill starts at a different goods row: bill 1 takes lines[1], [2], [3] and [0].
            const auto& line = lines[(billNumber + l) % 4];
            // The line is selected from its bill by 单号, so it takes the bill's member, id and
            // state.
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
    // A second shipment of the same bill, so the newest bill shows two.
    add("insert into 物流(会员id,销售单id,销售单单号,快递单号,快递公司,公司名称,联系人,联系电话,收货地址,时间) "
        "select 会员id, id, 单号, '75313362884512', 18, '杭州禾丰贸易有限公司', '张伟', '13800001111', "
        "'杭州市西湖区文三路88号', '2026-02-04' from 销售单 where 单号='YH-202623-1'");
    // Receipts and refunds of bills, and entries of no bill; the newest bill has a deposit, so
    // payment entry opened for it shows what is still due.
    const char* const payments[][7] = {
        // bill, name, date, type, amount, remark, method
        {"YH-2026115-1", "销售", "2026-01-15", "收入", "85.5", "", "25"},
        {"YH-2026118-1", "销售", "2026-01-18", "收入", "120", "月结", "28"},
        {"YH-2026122-1", "销售", "2026-01-22", "收入", "48", "", "26"},
        {"YH-2026122-1", "销售", "2026-01-23", "支出", "-48", "退货退款", "26"},
        {"", "废纸板回收", "2026-01-31", "收入", "36.5", "", "25"},
        {"YH-202623-1", "销售", "2026-02-03", "收入", "30", "定金", "27"},
        {"", "门店房租", "2026-02-05", "支出", "-3500", "二月份", "28"},
        {"", "快递费", "2026-02-05", "支出", "-12.8", "顺丰", "26"},
    };
    // An empty bill number matches no bill, so coalesce stores '' as the bill id.
    for (const auto& p : payments)
        script.push_back(data::Sql(
            QStringLiteral("insert into pay(销售单id,名称,时间,类型,金额,备注,付款方式) "
                           "values (coalesce((select id from 销售单 where 单号=?),''),?,?,?,?,?,?)"),
            {QString::fromUtf8(p[0]), QString::fromUtf8(p[1]), QString::fromUtf8(p[2]), QString::fromUtf8(p[3]),
             QString::fromUtf8(p[4]), QString::fromUtf8(p[5]), QString::fromUtf8(p[6])}));
    // The failure is reported with the database's last error, and the run goes on.
    if (data::runChangeScript(context.db, script) != 0)
        std::fprintf(stderr, "the sample sales could not be written: %s\n", qPrintable(context.db.lastErrorMessage()));
}

} // namespace

// Builds a sample database in a temporary folder, saves every registered window as a PNG in the
// folder given or "screenshots", then the bill's preview and pages. Exits 1 if any file failed.
int main(int argc, char* argv[])
{
    // Set before QApplication is made, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    // The temporary folder lives until main returns, as long as the application.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QApplication application(argc, argv);
    ui::setUpLookAndFeel(application);
    // save closes each window; without this, closing the last visible one would quit the
    // application.
    application.setQuitOnLastWindowClosed(false);
    KeepRunning keepRunning;
    ui::setProgramService(&keepRunning);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(out);

    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("data"));
    data::AppContext context(folder.path());
    // The pristine database is copied and given owner read and write permissions before opening,
    // since the copy may keep the source's permissions.
    if (!QFile::copy(QStringLiteral(PRISTINE_DB), context.databasePath())
        || !QFile(context.databasePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        || !context.db.open(context.databasePath())) {
        std::fprintf(stderr, "cannot prepare the sample database\n");
        return 1;
    }
    // The run is signed in as user 1 with the super-user code, so every window can be opened.
    context.user = {1, QStringLiteral("admin"), data::SuperUserCode,
                    QStringLiteral("超级管理员"), QStringLiteral("管理员")};
    // addSampleSales finds members and goods by name, so it can run after the other sample rows.
    addSampleRows(context);
    addGoodsSampleRows(context);
    addSaleSampleRows(context);
    addSampleSales(context);

    bool ok = true;
    auto* main = new app::MainWindow(context);
    main->showSignedIn();
    main->show();
    // Each registered window is made with the main window as parent and prepared if it needs it;
    // its PNG is named after the entry.
    for (const registry::RegisteredWindow& entry : registry::registeredWindows()) {
        QWidget* window = entry.make(context, main);
        if (entry.prepare)
            entry.prepare(window);
        ok &= save(window, out, QString::fromUtf8(entry.name));
        // The main window may itself be among the registered windows, and it must stay for those
        // that follow and for the bill.
        if (window != main)
            window->deleteLater();
    }
    ok &= saveBillPages(context, main, out);
    // Exits 0 only if every PNG was written and the bill had two pages.
    return ok ? 0 : 1;
}
