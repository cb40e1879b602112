#pragma once
// What the sale window tests share: members, goods and stock in the database, an open sale
// entry window, and keys sent to whatever has the keyboard focus, as a person presses them.

#include "support/fixtures.h"

#include "sales/sale_entry_window.h"

#include <QObject>
#include <QStringList>

namespace ui {
class MultiColumnList;
}

namespace testing_support {

// Gives the activation back to the window under a closed one, as a window manager does; the
// offscreen platform leaves no window active.
class WindowManager : public QObject {
public:
    WindowManager();
    ~WindowManager() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class SaleWindowTest : public AppTest {
protected:
    SaleWindowTest();
    WindowManager windowManager;

    // A member; gives its id.
    QString addMember(const QString& name, const QString& card = {}, const QString& phone = {},
                      const QString& address = {});
    // A goods item with one stock-in movement of `stock` at `price` (none for an empty stock);
    // gives its id.
    QString addGoods(const QString& name, const QString& barcode, const QString& stock,
                     const QString& price = QStringLiteral("10"));
    // Opens sale entry as the menu does: the sale mode set, the window shown beside.
    sales::SaleEntryWindow* openSaleEntry();
    // Writes [xiaoshou] of config.ini.
    void setSetting(const QString& key, const QString& value);
    QString setting(const QString& key);

    ui::MultiColumnList* lineList(QWidget* entry);
    ui::MultiColumnList* totalsStrip(QWidget* entry);
};

// Lets events run until the window is the active one, as it is by the time a person types
// into it: a modal window's first steps can run before its activation has arrived.
QWidget* activated(QWidget* window);

// Shows a window as it opens at work: active, deleted when closed.
template <class W> W* shown(W* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->activateWindow();
    activated(window);
    return window;
}

// The widget that has the keyboard focus in the active window.
QWidget* focused();
// One press and release of a key on the focused widget.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types on the focused widget.
void typeKeys(const QString& text);

} // namespace testing_support
