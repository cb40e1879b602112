#include "sale_fixture.h"

#include "text/ini_file.h"
#include "ui/multi_column_list.h"

#include <QApplication>
#include <QTest>

namespace testing_support {

WindowManager::WindowManager()
{
    qApp->installEventFilter(this);
}

WindowManager::~WindowManager()
{
    qApp->removeEventFilter(this);
}

bool WindowManager::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        auto* closed = static_cast<QWidget*>(watched);
        if (closed->isWindow() && closed->parentWidget() && closed->parentWidget()->window()->isVisible())
            closed->parentWidget()->window()->activateWindow();
    }
    return false;
}

SaleWindowTest::SaleWindowTest() = default;

QString SaleWindowTest::addMember(const QString& name, const QString& card, const QString& phone,
                                  const QString& address)
{
    context.db.execute(data::Sql(
        QStringLiteral("insert into 会员(name,会员卡号,手机,地址,注册时间) values (?,?,?,?,datetime('now'))"),
        {name, card, phone, address}));
    return QString::number(context.db.lastInsertId());
}

QString SaleWindowTest::addGoods(const QString& name, const QString& barcode, const QString& stock,
                                 const QString& price)
{
    context.db.execute(data::Sql(
        QStringLiteral("insert into 商品列表(name,分类,规格,条形码,单位) values (?,9,12,?,4)"), {name, barcode}));
    const QString id = QString::number(context.db.lastInsertId());
    if (!stock.isEmpty())
        context.db.execute(data::Sql(
            QStringLiteral("insert into 库存(商品id,数量,单价,入库时间) values (?,?,?,datetime('now'))"),
            {id, stock, price}));
    return id;
}

sales::SaleEntryWindow* SaleWindowTest::openSaleEntry()
{
    context.saleEntryMode = 2;
    return shown(new sales::SaleEntryWindow(context, nullptr));
}

void SaleWindowTest::setSetting(const QString& key, const QString& value)
{
    text::IniFile(context.settingsPath()).write(QStringLiteral("xiaoshou"), key, value);
}

QString SaleWindowTest::setting(const QString& key)
{
    return text::IniFile(context.settingsPath()).read(QStringLiteral("xiaoshou"), key);
}

ui::MultiColumnList* SaleWindowTest::lineList(QWidget* entry)
{
    return control<ui::MultiColumnList>(entry, "超级列表框EX1");
}

ui::MultiColumnList* SaleWindowTest::totalsStrip(QWidget* entry)
{
    return control<ui::MultiColumnList>(entry, "超级列表框EX2");
}

QWidget* activated(QWidget* window)
{
    EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        << window->objectName().toStdString() << " never became active";
    return window;
}

QWidget* focused()
{
    QWidget* w = QApplication::focusWidget();
    EXPECT_NE(w, nullptr) << "nothing has the keyboard focus";
    return w;
}

void press(int key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget* w = focused())
        QTest::keyClick(w, Qt::Key(key), modifiers);
}

void typeKeys(const QString& text)
{
    if (QWidget* w = focused())
        typeInto(w, text);
}

} // namespace testing_support
