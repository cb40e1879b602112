/*
 * Validators that filter what a numeric box accepts as it is typed, a check for a finished number,
 * and the message refusing a number too long to store.
 */
#include "ui/numeric_filter.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace ui {

void makeNumeric(QLineEdit* box)
{
    static const QRegularExpression typing(QStringLiteral("[0-9]*\\.?[0-9]*"));
    box->setValidator(new QRegularExpressionValidator(typing, box));
}

void makeSignedNumeric(QLineEdit* box)
{
    static const QRegularExpression typing(QStringLiteral("-?[0-9]*\\.?[0-9]*"));
    box->setValidator(new QRegularExpressionValidator(typing, box));
}

bool isWellFormedNumber(const QString& text)
{
    // Takes "5." and ".5" but refuses "." and "", which the typing patterns still let through
    // while a number is half typed.
    static const QRegularExpression number(QStringLiteral("^([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return number.match(text).hasMatch();
}

QString beyondStoredRangeText(const QString& name)
{
    return name + QStringLiteral("超出可保存的范围（最多15位有效数字），请重新输入!");
}

} // namespace ui
