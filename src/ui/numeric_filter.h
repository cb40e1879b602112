#pragma once
// Numeric boxes: digits and one decimal point, and where a quantity may be taken out of
// stock, a leading minus.

#include <QString>

class QLineEdit;

namespace ui {

// Lets the box take digits and at most one "." as they are typed.
void makeNumeric(QLineEdit* box);
// The same with an optional leading "-".
void makeSignedNumeric(QLineEdit* box);
// A decimal number that is well formed: digits with at most one point, at least one digit.
bool isWellFormedNumber(const QString& text);
// The refusal of a number, or of a total it makes, that the database could not keep exactly:
// "<name>超出可保存的范围（最多15位有效数字），请重新输入!"
QString beyondStoredRangeText(const QString& name);

} // namespace ui
