#include "text/chinese_capitals.h"

#include <array>

namespace text {
namespace {

const QString DigitWords = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
// The unit word of each position, the units digit being position 0.
const std::array<QString, 13> UnitWords = {
    QString(),          QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("仟"),
    QStringLiteral("万"), QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("仟"),
    QStringLiteral("亿"), QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("仟"),
    QStringLiteral("万"),
};
constexpr int Positions = 13;

// The whole number given by its digits, lowest position first.
QString wholeWords(const std::array<int, Positions>& digits)
{
    int lowest = -1;
    for (int p = 0; p < Positions && lowest < 0; ++p)
        if (digits[p] != 0)
            lowest = p;
    if (lowest < 0)
        return QStringLiteral("零");

    // The lowest non-zero digit of the 万 section (positions 4 to 7) and of the 亿 section
    // (8 to 12): the section's word follows it once.
    const auto lowestIn = [&digits](int from, int to) {
        for (int p = from; p <= to; ++p)
            if (digits[p] != 0)
                return p;
        return -1;
    };
    const int lowestWan = lowestIn(4, 7);
    const int lowestYi = lowestIn(8, 12);

    int highest = Positions - 1;
    while (digits[highest] == 0)
        --highest;
    QString words;
    for (int p = highest; p >= 0; --p) {
        const int d = digits[p];
        if (d != 0) {
            words += DigitWords[d] + UnitWords[p];
            if (p == lowestWan && p != 4)
                words += QStringLiteral("万");
            if (p == lowestYi && p != 8)
                words += QStringLiteral("亿");
        } else if (p > lowest && digits[p - 1] != 0) {
            words += DigitWords[0]; // one 零 for a run of zeros between two digits
        }
    }
    return words;
}

} // namespace

QString numberToChineseCapitals(const Decimal& value)
{
    if (!value.isValid())
        return QStringLiteral("溢出");
    if (value.isNegative())
        return QStringLiteral("负") + numberToChineseCapitals(-value);

    // The whole part, and the fen half up; a value a hair below the half counts as the half.
    const Decimal whole = *Decimal::parse(value.toString().section(QLatin1Char('.'), 0, 0));
    static const Decimal hair = *Decimal::parse(QStringLiteral("0.000000000001"));
    Decimal fen = ((value - whole) * 100 + hair).roundedTo(0);
    Decimal wholePart = whole;
    if (fen == 100) {
        wholePart += 1;
        fen = 0;
    }
    static const Decimal largest = *Decimal::parse(QStringLiteral("9999999999999"));
    if (wholePart > largest)
        return QStringLiteral("溢出");

    std::array<int, Positions> digits{};
    const QString wholeText = wholePart.toString();
    for (int p = 0; p < Positions && p < wholeText.size(); ++p)
        digits[p] = wholeText[wholeText.size() - 1 - p].digitValue();
    QString words = wholeWords(digits);

    if (!fen.isZero()) {
        const int hundredths = fen.toString().toInt();
        words += QStringLiteral("点") + DigitWords[hundredths / 10];
        if (hundredths % 10 != 0)
            words += DigitWords[hundredths % 10];
    }
    return words;
}

} // namespace text
