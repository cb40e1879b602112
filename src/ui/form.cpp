#include "ui/form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ui {
namespace {

template <class W> W* place(W* widget, const char* name, QRect rect)
{
    widget->setObjectName(QString::fromUtf8(name));
    if (!rect.isNull())
        widget->setGeometry(rect);
    return widget;
}

void caption(QLabel* label, QWidget* control)
{
    if (!label)
        return;
    label->setBuddy(control);
    control->setAccessibleName(label->text().remove(QLatin1Char(' ')).remove(QChar(0x3000)));
}

} // namespace

QLabel* captionBar(QWidget* window, const QString& title)
{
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

QPlainTextEdit* textArea(QWidget* parent, const char* name, QRect rect, QLabel* label)
{
    auto* e = place(new QPlainTextEdit(parent), name, rect);
    caption(label, e);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, QRect rect)
{
    auto* b = place(new QPushButton(text, parent), name, rect);
    b->setAutoDefault(false);
    return b;
}

QComboBox* combo(QWidget* parent, const char* name, QRect rect, QLabel* label, bool editable)
{
    auto* c = place(new QComboBox(parent), name, rect);
    c->setEditable(editable);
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
    return d;
}

void accessibleName(QWidget* control, const QString& name)
{
    control->setAccessibleName(name);
}

} // namespace ui
