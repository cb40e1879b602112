#include "data/stored_number.h"

#include "text/number.h"

namespace data {
namespace {

// Digits of a decimal text without sign, point and the zeros that carry no value.
qsizetype significantDigits(const QString& canonical, bool wholeZerosCount = false)
{
    QString digits = canonical;
    digits.remove(QLatin1Char('-'));
    digits.remove(QLatin1Char('.'));
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (!wholeZerosCount && !canonical.contains(QLatin1Char('.')))
        while (digits.endsWith(QLatin1Char('0'))) // 1.0e+18 keeps its value as a double
            digits.chop(1);
    return digits.size();
}

} // namespace

bool storesExactly(const QString& number)
{
    const std::optional<text::Decimal> value = text::Decimal::parse(number);
    if (!value)
        return false;
    const QString canonical = value->toString();
    if (significantDigits(canonical) <= StoredDigits)
        return true;
    if (canonical.contains(QLatin1Char('.')))
        return false; // a fraction of more digits than a double keeps
    const text::Decimal magnitude = value->isNegative() ? -*value : *value;
    // Without a point SQLite keeps a 64-bit integer; with one it reads a double first, exact
    // for every whole number up to 2^53.
    static const text::Decimal largestInteger = *text::Decimal::parse(QStringLiteral("9223372036854775807"));
    static const text::Decimal largestInDouble = *text::Decimal::parse(QStringLiteral("9007199254740992"));
    return magnitude <= (number.contains(QLatin1Char('.')) ? largestInDouble : largestInteger);
}

bool storesExactly(const text::Decimal& value)
{
    return value.isValid() && storesExactly(value.toString());
}

bool sumsExactly(const text::Decimal& total)
{
    return total.isValid() && significantDigits(total.toString(), true) <= StoredDigits;
}

std::optional<text::Decimal> readStoredNumber(const QString& stored)
{
    if (stored.isEmpty())
        return text::Decimal();
    // What SQLite writes: an integer, a decimal, or a double with an exponent (1.0e+19).
    if (text::leadingNumber(stored) != stored)
        return std::nullopt;
    return text::Decimal::readWithinRange(stored);
}

} // namespace data
