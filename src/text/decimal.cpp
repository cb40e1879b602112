/*
 * Carries out Decimal's arithmetic on a signed 128-bit count of units scaled by 10^places. The
 * members hand their work to DecimalMath, a friend holding the shared steps. make range-checks and
 * normalizes the results of sums, products, quotients and roundings, and aligned rescales operands
 * to common places. Magnitudes are worked on unsigned, with the sign applied last, so half-up
 * rounding always acts away from zero. Texts pass through Parts, a digit string with a decimal
 * count, which fromParts trims, rounds and checks. Products too wide for 128 bits use Wide's four
 * 64-bit limbs, and quotients use long division one digit at a time.
 */
#include "text/decimal.h"

#include "text/number.h"

#include <algorithm>
#include <cstdint>

namespace text {

namespace {

__extension__ typedef unsigned __int128 Magnitude;

// 10^0 to 10^38, all that an unsigned 128-bit integer holds.
constexpr int MaxPower = 38;

constexpr Magnitude powerOfTen(int n)
{
    Magnitude value = 1;
    for (int i = 0; i < n; ++i)
        value *= 10;
    return value;
}

// A constexpr table, so each power of ten is looked up instead of recomputed.
struct PowersOfTen {
    Magnitude values[MaxPower + 1];
    constexpr PowersOfTen() : values()
    {
        for (int n = 0; n <= MaxPower; ++n)
            values[n] = powerOfTen(n);
    }
};
constexpr PowersOfTen powers;

// Drops the last `digits` digits, half up (on the magnitude, so away from zero for negatives).
Magnitude dropDigits(Magnitude value, int digits)
{
    if (digits <= 0)
        return value;
    // At 39 digits kept is at most 3, so that case also yields 0; larger counts return 0 without
    // reading past the table.
    if (digits > MaxPower + 1)
        return 0;
    // kept still holds the first dropped digit, which decides the rounding: 12355 with 2 digits
    // gives kept 1235, then 123 + 1 = 124; with 12345, kept 1234 gives 123.
    const Magnitude kept = value / powers.values[digits - 1];
    return kept / 10 + (kept % 10 >= 5 ? 1 : 0);
}

// A product of two magnitudes, four 64-bit limbs, lowest first: exact where 128 bits are not.
struct Wide {
    std::uint64_t limbs[4] = {0, 0, 0, 0};

    // Schoolbook multiplication of two 2-limb numbers: each 64×64 partial product fits in 128 bits
    // and is added at limb i + j.
    static Wide product(Magnitude left, Magnitude right)
    {
        const std::uint64_t a[2] = {std::uint64_t(left), std::uint64_t(left >> 64)};
        const std::uint64_t b[2] = {std::uint64_t(right), std::uint64_t(right >> 64)};
        Wide result;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                result.add(i + j, Magnitude(a[i]) * b[j]);
        return result;
    }

    void add(int at, Magnitude value)
    {
        // Adds the low 64 bits at limb `at` and carries the rest of value, plus the overflow of
        // sum, upward; a 128×128 product fits in four limbs, so no carry is lost.
        for (; value != 0 && at < 4; ++at) {
            const Magnitude sum = Magnitude(limbs[at]) + std::uint64_t(value);
            limbs[at] = std::uint64_t(sum);
            value = (value >> 64) + (sum >> 64);
        }
    }

    // Divides in place by a divisor of 64 bits and gives the remainder.
    std::uint64_t divideBy(std::uint64_t divisor)
    {
        Magnitude remainder = 0;
        for (int i = 3; i >= 0; --i) {
            // remainder < divisor < 2^64, so shifting it by 64 bits stays within 128.
            const Magnitude current = (remainder << 64) | limbs[i];
            limbs[i] = std::uint64_t(current / divisor);
            remainder = current % divisor;
        }
        return std::uint64_t(remainder);
    }

    // The product fits a Magnitude only when both upper limbs are zero.
    bool fits() const { return limbs[2] == 0 && limbs[3] == 0; }
    Magnitude value() const { return (Magnitude(limbs[1]) << 64) | limbs[0]; }
};

Magnitude magnitudeOf(__int128 units)
{
    // The negation is done in the unsigned type, so no signed 128-bit value is ever negated.
    return units < 0 ? Magnitude(0) - Magnitude(units) : Magnitude(units);
}

// A number taken apart: its significant digits (ASCII) and how many of them are decimals
// (negative: that many zeros follow).
struct Parts {
    bool negative = false;
    QByteArray digits;
    qint64 places = 0;
};

} // namespace

// A friend of Decimal that reads units_ and places_ directly; all its functions are static.
struct DecimalMath {
    using Units = Decimal::Units;

    // The largest magnitude (exclusive) of units at `places` decimals.
    static Magnitude limit(int places) { return powers.values[Decimal::WholeDigits + places]; }

    // A value from a magnitude and sign, checked against the range and stored without
    // trailing zeros.
    static Decimal make(Magnitude magnitude, bool negative, int places)
    {
        // The check runs before trailing zeros are dropped. limit(places) is 10^(19 + places), so
        // a value with 19 whole digits is out of range at any count of places.
        if (magnitude >= limit(places))
            return Decimal::notANumber();
        // Normalizing makes equal values store alike: 12300 at 3 places (12.300) becomes 123 at 1
        // place.
        while (places > 0 && magnitude % 10 == 0) {
            magnitude /= 10;
            --places;
        }
        if (magnitude == 0)
            places = 0;
        Decimal value;
        value.units_ = negative ? -Units(magnitude) : Units(magnitude);
        value.places_ = places;
        return value;
    }

    static Units aligned(const Decimal& value, int places)
    {
        // places must be at least value.places_. The result stays below 10^37 because at most 19
        // whole digits and 18 decimals are kept.
        return value.units_ * Units(powers.values[places - value.places_]);
    }

    static Decimal sum(const Decimal& left, const Decimal& right)
    {
        if (!left.isValid() || !right.isValid())
            return Decimal::notANumber();
        const int places = std::max(left.places_, right.places_);
        // Both aligned magnitudes are below 10^37, so the sum cannot overflow.
        const Units total = aligned(left, places) + aligned(right, places);
        return make(magnitudeOf(total), total < 0, places);
    }

    // left * right / 10^shift, exact where the result has at most 18 decimals.
    static Decimal product(const Decimal& left, const Decimal& right, int shift)
    {
        if (!left.isValid() || !right.isValid())
            return Decimal::notANumber();
        // 1.5 × 0.25 is 15 × 25 = 375 at 1 + 2 places, which is 0.375.
        Wide wide = Wide::product(magnitudeOf(left.units_), magnitudeOf(right.units_));
        int places = left.places_ + right.places_ + shift;
        if (places > Decimal::MaxPlaces) {
            const int excess = places - Decimal::MaxPlaces;
            // The first division removes all excess digits but one, and the second leaves that one
            // as the remainder for half-up rounding: 12351 with excess 2 gives 1235, then 123 with
            // remainder 5, so 124.
            if (excess > 1)
                wide.divideBy(std::uint64_t(powers.values[excess - 1]));
            const bool roundUp = wide.divideBy(10) >= 5;
            if (roundUp)
                wide.add(0, 1);
            places = Decimal::MaxPlaces;
        }
        // Tested after rounding, so the range check sees the final digits.
        if (!wide.fits())
            return Decimal::notANumber();
        // The product is negative when exactly one factor is; a zero product loses its sign in
        // make.
        return make(wide.value(), (left.units_ < 0) != (right.units_ < 0), places);
    }

    // dividend / divisor * 10^shift, rounded half up to `places`.
    static Decimal quotient(const Decimal& dividend, const Decimal& divisor, int places, int shift)
    {
        if (!dividend.isValid() || !divisor.isValid())
            return Decimal::notANumber();
        // A zero divisor gives 0, not an invalid value.
        if (divisor.units_ == 0)
            return Decimal();
        places = std::clamp(places, 0, Decimal::MaxPlaces);
        const Magnitude top = magnitudeOf(dividend.units_);
        const Magnitude bottom = magnitudeOf(divisor.units_);
        const bool negative = (dividend.units_ < 0) != (divisor.units_ < 0);
        // The wanted units are top / bottom * 10^exponent.
        const int exponent = divisor.places_ - dividend.places_ + places + shift;
        Magnitude units = top / bottom;
        Magnitude remainder = top % bottom;
        if (exponent < 0) // the first dropped digit is a digit of the whole quotient
            return make(dropDigits(units, -exponent), negative, places);
        const Magnitude ceiling = limit(places);
        // Long division one digit at a time: remainder < bottom < 10^37, so remainder * 10
        // fits, and units stays below the ceiling (at most 10^37) or the result is out of range.
        for (int digit = 0; digit <= exponent; ++digit) {
            // Checked before units is multiplied by 10: units < ceiling ≤ 10^37 keeps units × 10
            // within 128 bits.
            if (units >= ceiling)
                return Decimal::notANumber();
            remainder *= 10;
            const Magnitude next = remainder / bottom;
            remainder %= bottom;
            // The last step only rounds, by the digit after the wanted places.
            if (digit == exponent)
                units += next >= 5 ? 1 : 0;
            else
                units = units * 10 + next;
        }
        return make(units, negative, places);
    }

    static Decimal rounded(const Decimal& value, int places)
    {
        places = std::clamp(places, 0, Decimal::MaxPlaces);
        // An invalid value, or one with no more places than asked for, is returned unchanged.
        if (!value.isValid() || value.places_ <= places)
            return value;
        return make(dropDigits(magnitudeOf(value.units_), value.places_ - places), value.units_ < 0,
                    places);
    }

    // Gives nothing when the number is out of range or, when `exact`, has decimals it cannot hold.
    static std::optional<Decimal> fromParts(Parts parts, bool exact)
    {
        QByteArray& digits = parts.digits;
        // Leading zeros are dropped; an empty or all-zero digit string is 0.
        const auto significant = std::find_if(digits.cbegin(), digits.cend(), [](char c) { return c != '0'; });
        if (significant == digits.cend())
            return Decimal();
        digits.remove(0, significant - digits.cbegin());
        // Trailing decimal zeros are dropped so the places count is as small as the value allows.
        while (parts.places > 0 && digits.endsWith('0')) {
            digits.chop(1);
            --parts.places;
        }
        if (parts.places < 0) {
            // The size is checked before zeros are appended, so a large exponent never builds a
            // large array: 12e3 is digits 12 at places −3, giving 12000.
            if (digits.size() - parts.places > Decimal::WholeDigits)
                return std::nullopt;
            digits.append(QByteArray(-parts.places, '0'));
            parts.places = 0;
        }
        bool roundUp = false;
        if (parts.places > Decimal::MaxPlaces) {
            if (exact)
                return std::nullopt;
            // Digits "123456" at 20 places give kept 4; the '5' at index 4 rounds up, leaving 1235
            // at 18 places. kept < 0 means every digit lies below the rounding digit, so the value
            // is 0.
            const qint64 kept = digits.size() - (parts.places - Decimal::MaxPlaces);
            if (kept < 0)
                return Decimal();
            roundUp = digits.at(kept) >= '5';
            digits.truncate(kept);
            parts.places = Decimal::MaxPlaces;
        }
        if (digits.size() - parts.places > Decimal::WholeDigits)
            return std::nullopt;
        Magnitude magnitude = 0;
        for (const char c : digits)
            magnitude = magnitude * 10 + Magnitude(c - '0');
        const Decimal value = make(magnitude + (roundUp ? 1 : 0), parts.negative, int(parts.places));
        // Rounding up can carry to 10^19, which make rejects.
        if (!value.isValid())
            return std::nullopt;
        return value;
    }

    static QString digitsOf(Magnitude magnitude)
    {
        // 40 bytes hold the at most 39 digits of a 128-bit magnitude; digits are written from the
        // end backward.
        char buffer[40];
        int at = sizeof buffer;
        do {
            buffer[--at] = char('0' + int(magnitude % 10));
            magnitude /= 10;
        } while (magnitude != 0);
        return QString::fromLatin1(buffer + at, sizeof buffer - at);
    }

    // The value written with exactly `places` decimals (places >= the value's own).
    static QString written(const Decimal& value, int places)
    {
        if (!value.isValid())
            return QString();
        // 3 written at 2 places: "3" + "00" becomes "3.00". 0.05 (5 at 2 places): "5" is padded to
        // "005", which becomes "0.05".
        QString digits = digitsOf(magnitudeOf(value.units_)) + QString(places - value.places_, QLatin1Char('0'));
        if (digits.size() <= places)
            digits.prepend(QString(places + 1 - digits.size(), QLatin1Char('0')));
        if (places > 0)
            digits.insert(digits.size() - places, QLatin1Char('.'));
        if (value.units_ < 0)
            digits.prepend(QLatin1Char('-'));
        return digits;
    }

    static std::strong_ordering compare(const Decimal& left, const Decimal& right)
    {
        // Invalid values equal each other and order below every valid value, through bool's false
        // < true.
        if (!left.isValid() || !right.isValid())
            return left.isValid() <=> right.isValid();
        const int places = std::max(left.places_, right.places_);
        return aligned(left, places) <=> aligned(right, places);
    }
};

Decimal Decimal::read(const QString& text)
{
    // An out-of-range number reads as 0 here.
    return readWithinRange(text).value_or(Decimal());
}

std::optional<Decimal> Decimal::readWithinRange(const QString& text)
{
    // leadingNumber gives half-width text of the form [+-]digits[.digits][e[+-]digits].
    const QString number = leadingNumber(text);
    Parts parts;
    qsizetype at = 0;
    if (at < number.size() && (number[at] == QLatin1Char('-') || number[at] == QLatin1Char('+')))
        parts.negative = number[at++] == QLatin1Char('-');
    bool decimals = false;
    for (; at < number.size(); ++at) {
        const char c = number[at].toLatin1();
        if (c == '.') {
            decimals = true;
        } else if (c >= '0' && c <= '9') {
            parts.digits.append(c);
            parts.places += decimals ? 1 : 0;
        } else {
            break;
        }
    }
    // A character that is neither a digit nor a point ends the mantissa; by leadingNumber's form
    // it is the e.
    if (at < number.size()) { // an exponent: e, an optional sign and digits
        ++at;
        bool negativeExponent = false;
        if (number[at] == QLatin1Char('-') || number[at] == QLatin1Char('+'))
            negativeExponent = number[at++] == QLatin1Char('-');
        // Any exponent beyond a few hundred already puts every digit out of range or below
        // 18 decimals; capping it keeps the count from overflowing.
        qint64 exponent = 0;
        // Each step is capped at 100000, so a long run of exponent digits cannot overflow the
        // count.
        for (; at < number.size(); ++at)
            exponent = std::min<qint64>(exponent * 10 + (number[at].unicode() - '0'), 100000);
        // The exponent shifts the decimal count: 1.5e3 is digits 15 at places 1 − 3 = −2.
        parts.places += negativeExponent ? exponent : -exponent;
    }
    return DecimalMath::fromParts(parts, false);
}

std::optional<Decimal> Decimal::parse(const QString& text)
{
    Parts parts;
    qsizetype at = 0;
    if (text.startsWith(QLatin1Char('-'))) {
        parts.negative = true;
        ++at;
    }
    bool decimals = false;
    for (; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        // A second point fails the parse.
        if (c == u'.' && !decimals) {
            decimals = true;
        } else if (c >= u'0' && c <= u'9') {
            parts.digits.append(char(c));
            parts.places += decimals ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    // "-", "." or the empty text has no digit.
    if (parts.digits.isEmpty())
        return std::nullopt;
    // exact is true, so more than 18 decimals give nothing instead of being rounded.
    return DecimalMath::fromParts(parts, true);
}

Decimal Decimal::sumOf(const QStringList& texts)
{
    Decimal total;
    // Each read gives a valid value; only the running total can leave the range, and it then stays
    // invalid.
    for (const QString& text : texts)
        total += read(text);
    return total;
}

Decimal Decimal::divide(const Decimal& dividend, const Decimal& divisor, int places)
{
    return DecimalMath::quotient(dividend, divisor, places, 0);
}

Decimal Decimal::rate(const Decimal& part, const Decimal& whole)
{
    // A shift of 2 multiplies the quotient by 100, making it a percent.
    return DecimalMath::quotient(part, whole, RatePlaces, 2);
}

Decimal Decimal::roundedTo(int places) const
{
    return DecimalMath::rounded(*this, places);
}

Decimal Decimal::timesPercent(const Decimal& percent) const
{
    // A shift of 2 divides by 100: 199 at 1 place × 88, shifted, is 17512 at 3 places, which is
    // 17.512.
    return DecimalMath::product(*this, percent, 2);
}

QString Decimal::toString() const
{
    // places_ carries no trailing zero, so nothing pads the text; an invalid value writes as
    // empty.
    return DecimalMath::written(*this, places_);
}

QString Decimal::toFixed(int places) const
{
    // The clamp keeps places at or above the rounded value's own places, which written needs.
    places = std::clamp(places, 0, MaxPlaces);
    return DecimalMath::written(roundedTo(places), places);
}

Decimal Decimal::operator-() const
{
    Decimal negated = *this;
    // Copying keeps places_, so negating an invalid value leaves it invalid, and −0 is still 0.
    negated.units_ = -units_;
    return negated;
}

Decimal& Decimal::operator+=(const Decimal& other)
{
    return *this = DecimalMath::sum(*this, other);
}

Decimal& Decimal::operator-=(const Decimal& other)
{
    // Aligned magnitudes lie below 10^37, so negating other never leaves the signed range.
    return *this = DecimalMath::sum(*this, -other);
}

Decimal& Decimal::operator*=(const Decimal& other)
{
    return *this = DecimalMath::product(*this, other, 0);
}

std::strong_ordering operator<=>(const Decimal& left, const Decimal& right)
{
    return DecimalMath::compare(left, right);
}

} // namespace text
