/*
 * Factories for a window's controls: each sets the object name, sets geometry only for a non-null
 * rect and, given a caption label, makes it the control's buddy and accessible name. Buttons share
 * one file-level filter that lets Enter press them unless their window was marked by
 * leaveEnterToWindow; date boxes get a child object naming the current date part. captionBar and
 * captionedLayout put a 40-pixel title strip at the top of a window.
 */
#include "ui/form.h"

#include "ui/password_box.h"
#include "ui/spoken.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {
namespace {

// A dynamic property name set on a window; while it is true, Enter on that window's buttons is
// left to the window.
const char* const EnterToWindow = "ui_enterToWindow";

// Enter (or the keypad's Enter) on a focused button presses it, as Space does.
class EnterPressesButton : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Any modifier other than the keypad flag, such as Shift or Ctrl, leaves the key to normal
        // handling, so Ctrl+Enter does not press the button.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto* button = static_cast<QPushButton*>(watched);
        // A disabled button or a marked window lets the event go on; returning true after click()
        // keeps the key from going further.
        if (!button->isEnabled() || button->window()->property(EnterToWindow).toBool())
            return false;
        button->click();
        return true;
    }
};

EnterPressesButton enterPressesButton;

template <class W> W* place(W* widget, const char* name, QRect rect)
{
    widget->setObjectName(QString::fromUtf8(name));
    // A null rect means the widget's size and place come from a layout, as in FieldGrid.
    if (!rect.isNull())
        widget->setGeometry(rect);
    return widget;
}

void caption(QLabel* label, QWidget* control)
{
    if (!label)
        return;
    label->setBuddy(control);
    // The accessible name is the caption with ASCII and ideographic (U+3000) spaces removed, so a
    // caption spaced out for alignment, such as "姓  名", is read as one word.
    control->setAccessibleName(label->text().remove(QLatin1Char(' ')).remove(QChar(0x3000)));
}

// A date box's text is one value, but the keys change only its current part: the box names
// that part (年, 月, 日, …) in its description when it takes the focus and when the part
// changes, so that a screen reader says which part the arrows change.
class DatePartNamer : public QObject {
public:
    explicit DatePartNamer(QDateTimeEdit* box) : QObject(box), box_(box)
    {
        box->installEventFilter(this);
        // The filter also goes on the inner line edit, so events delivered to it are seen too.
        for (QLineEdit* text : box->findChildren<QLineEdit*>())
            text->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::MouseButtonRelease:
            // After the box has handled the event: only then is the new part current.
            QTimer::singleShot(0, this, [this] { nameCurrentPart(); });
            break;
        default:
            break;
        }
        return false;
    }

private:
    void nameCurrentPart()
    {
        // Only while the box has the focus: a part change handled after the focus has left is not
        // spoken.
        if (box_->hasFocus())
            speakWith({box_}, partName(box_->currentSection()));
    }

    static QString partName(QDateTimeEdit::Section section)
    {
        switch (section) {
        case QDateTimeEdit::YearSection: return QStringLiteral("年");
        case QDateTimeEdit::MonthSection: return QStringLiteral("月");
        case QDateTimeEdit::DaySection: return QStringLiteral("日");
        case QDateTimeEdit::HourSection: return QStringLiteral("时");
        case QDateTimeEdit::MinuteSection: return QStringLiteral("分");
        case QDateTimeEdit::SecondSection: return QStringLiteral("秒");
        default: return QString();
        }
    }

    QDateTimeEdit* box_;
};

} // namespace

QLabel* captionBar(QWidget* window, const QString& title)
{
    // The bar spans the window's width at the time of the call and is 40 pixels high; the window
    // title gets the same text.
    auto* bar = place(new QLabel(title, window), "窗口EX1", QRect(0, 0, window->width(), 40));
    bar->setIndent(14);
    bar->setStyleSheet(QStringLiteral(
        "QLabel { background: #2f6fb0; color: white; font-size: 15px; font-weight: bold; }"));
    window->setWindowTitle(title);
    return bar;
}

QBoxLayout* captionedLayout(QWidget* window, const QString& title)
{
    QLabel* bar = captionBar(window, title);
    bar->setFixedHeight(40);
    // The outer layout has no margins or spacing, so the bar touches the window's edges; the
    // content layout below it takes all the stretch.
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(bar);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(18, 12, 18, 12);
    content->setSpacing(8);
    outer->addLayout(content, 1);
    return content;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect rect)
{
    return place(new QLabel(text, parent), name, rect);
}

QLineEdit* edit(QWidget* parent, const char* name, QRect rect, QLabel* label)
{
    auto* e = place(new QLineEdit(parent), name, rect);
    caption(label, e);
    return e;
}

QLineEdit* passwordEdit(QWidget* parent, const char* name, QRect rect, QLabel* label)
{
    auto* e = place(new PasswordBox(parent), name, rect);
    caption(label, e);
    return e;
}

QPlainTextEdit* textArea(QWidget* parent, const char* name, QRect rect, QLabel* label)
{
    auto* e = place(new QPlainTextEdit(parent), name, rect);
    // A note holds no tab characters: Tab moves on, as in every other box.
    e->setTabChangesFocus(true);
    caption(label, e);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, QRect rect)
{
    auto* b = place(new QPushButton(text, parent), name, rect);
    // No default button: Enter in a box never presses one by surprise.
    b->setAutoDefault(false);
    b->installEventFilter(&enterPressesButton);
    return b;
}

QComboBox* combo(QWidget* parent, const char* name, QRect rect, QLabel* label, bool editable)
{
    auto* c = place(new QComboBox(parent), name, rect);
    c->setEditable(editable);
    // NoInsert: Enter in an editable combo does not add the typed text as a new item.
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    c->setCurrentIndex(-1);
    caption(label, c);
    return c;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& text, QRect rect)
{
    return place(new QRadioButton(text, parent), name, rect);
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, QRect rect)
{
    return place(new QCheckBox(text, parent), name, rect);
}

QDateTimeEdit* dateBox(QWidget* parent, const char* name, QRect rect, QLabel* label)
{
    auto* d = place(new QDateTimeEdit(QDateTime::currentDateTime(), parent), name, rect);
    d->setCalendarPopup(true);
    caption(label, d);
    // The namer is parented to the box, so it lives and dies with it.
    new DatePartNamer(d);
    return d;
}

void accessibleName(QWidget* control, const QString& name)
{
    control->setAccessibleName(name);
    // Buttons also get the name as their tooltip; other controls keep theirs.
    if (qobject_cast<QAbstractButton*>(control))
        control->setToolTip(name);
}

void leaveEnterToWindow(QWidget* window)
{
    // Nothing in this code clears the property again, so the window then handles Enter for all its
    // buttons.
    window->setProperty(EnterToWindow, true);
}

} // namespace ui
