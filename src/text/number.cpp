/*
 * Turns a text into a number in two steps: full-width forms are first mapped to half-width, then
 * one pattern takes the leading number. readNumber and readInteger both build on leadingNumber.
 */
#include "text/number.h"

#include <QRegularExpression>

namespace text {

QString leadingNumber(const QString& value)
{
    QString half;
    half.reserve(value.size());
    for (const QChar c : value) {
        // U+3000 is the ideographic space. U+FF01 to U+FF5E map to U+0021 to U+007E by subtracting
        // 0xFEE0, so the full-width plus sign U+FF0B becomes U+002B.
        if (c.unicode() == 0x3000)
            half += QLatin1Char(' ');
        else if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            half += QChar(c.unicode() - 0xFEE0);
        else
            half += c;
    }
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(half);
    return match.hasMatch() ? match.captured(1) : QString();
}

double readNumber(const QString& value)
{
    const QString number = leadingNumber(value);
    return number.isEmpty() ? 0.0 : number.toDouble();
}

int readInteger(const QString& value)
{
    const double read = readNumber(value);
    // Values at or beyond plus or minus 2^31 read as 0, so "3e9" gives 0, while "-12.7" gives -12
    // because int() drops the fraction toward zero.
    if (!(read > -2147483648.0 && read < 2147483648.0))
        return 0;
    return int(read);
}

} // namespace text
