#pragma once

#include <QString>
#include <QStringList>

#include <compare>
#include <concepts>
#include <optional>

namespace text {

// An exact decimal number for money and quantities: no binary floating point on the way, so
// 0.1 + 0.2 - 0.3 is 0 and 131072.07 stays 131072.07 through reading, sums and writing.
//
// Range: magnitudes below 10^19 (nineteen whole digits) with up to 18 decimals. Sums, differences
// and products are exact within that range; a product with more than 18 decimals is rounded half
// up to 18. Division and rounding are always to a number of places that the caller names.
//
// A result beyond the range (a sum or product of 10^19 or more) is not a number: isValid() is
// false, it stays so through further arithmetic, writes as the empty text, equals only another
// such result and orders below every number. Texts never give one (see read and parse).
//
// Rounding is half up, away from zero for negatives: 2.345 -> 2.35, -2.345 -> -2.35.
class Decimal {
public:
    static constexpr int MaxPlaces = 18;
    static constexpr int WholeDigits = 19;
    // The places money is kept to: amounts (and percent rates) to the fen, unit prices to 4.
    static constexpr int AmountPlaces = 2;
    static constexpr int RatePlaces = 2;
    static constexpr int PricePlaces = 4;

    constexpr Decimal() = default;

    // Whole numbers convert without loss (an unsigned value of 10^19 or more is not a number).
    // Binary floating point does not convert at all: money never passes through it.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    constexpr Decimal(T whole) : units_(whole)
    {
        if (units_ >= wholeLimit() || units_ <= -wholeLimit())
            *this = notANumber();
    }
    Decimal(float) = delete;
    Decimal(double) = delete;
    Decimal(long double) = delete;

    // A text's leading number as text::leadingNumber takes it (full-width forms, leading
    // blanks, the longest leading number with an optional exponent); a text without one reads
    // as 0. Decimals beyond 18 are rounded half up; a number of 10^19 or more reads as 0.
    static Decimal read(const QString& text);
    // The same, but a number of 10^19 or more gives nothing instead of 0.
    static std::optional<Decimal> readWithinRange(const QString& text);

    // A text that is a decimal number only: ASCII digits with at most one "." and an optional
    // leading "-", at least one digit, nothing else (no blanks, "+", exponent or full-width
    // forms). Gives nothing for any other text and for a number it cannot hold exactly.
    static std::optional<Decimal> parse(const QString& text);

    // The sum of a column of texts, each read as read() does.
    static Decimal sumOf(const QStringList& texts);

    // dividend / divisor rounded half up to `places` (0 to 18). Dividing by zero gives 0, the
    // way a text without a number reads as 0; callers that must tell ask divisor.isZero().
    static Decimal divide(const Decimal& dividend, const Decimal& divisor, int places);

    // part / whole as a percent rounded to RatePlaces (9 of 9.9 is 90.91); a zero whole gives 0.
    static Decimal rate(const Decimal& part, const Decimal& whole);

    bool isValid() const { return places_ >= 0; }
    bool isZero() const { return isValid() && units_ == 0; }
    bool isNegative() const { return isValid() && units_ < 0; }

    // Half up to `places` (0 to 18; any other count is taken as the nearest of those); a value
    // with no more places is returned as it is.
    Decimal roundedTo(int places) const;
    Decimal toAmount() const { return roundedTo(AmountPlaces); }
    Decimal toUnitPrice() const { return roundedTo(PricePlaces); }

    // This value times `percent` %, exact (19.9 at 88 % is 17.512).
    Decimal timesPercent(const Decimal& percent) const;

    // Without trailing zeros or a trailing point: 29.70 -> "29.7", 4.00 -> "4", -0 -> "0".
    QString toString() const;
    // Rounded half up to exactly `places` decimals (0 to 18): 17.512 -> "17.51", 3 -> "3.00".
    QString toFixed(int places) const;

    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other);
    Decimal& operator-=(const Decimal& other);
    Decimal& operator*=(const Decimal& other);

    friend Decimal operator+(Decimal left, const Decimal& right) { return left += right; }
    friend Decimal operator-(Decimal left, const Decimal& right) { return left -= right; }
    friend Decimal operator*(Decimal left, const Decimal& right) { return left *= right; }

    // By value: 80 == 80.0 == 80.00.
    friend std::strong_ordering operator<=>(const Decimal& left, const Decimal& right);
    friend bool operator==(const Decimal& left, const Decimal& right)
    {
        return (left <=> right) == std::strong_ordering::equal;
    }

private:
    __extension__ typedef __int128 Units;

    static constexpr Units wholeLimit()
    {
        Units limit = 1;
        for (int i = 0; i < WholeDigits; ++i)
            limit *= 10;
        return limit;
    }
    static constexpr Decimal notANumber()
    {
        Decimal value;
        value.places_ = -1;
        return value;
    }
    friend struct DecimalMath;

    // value = units_ / 10^places_, with no trailing zero in units_ when places_ > 0 (so equal
    // values are stored alike); places_ -1 marks a result beyond the range.
    Units units_ = 0;
    int places_ = 0;
};

} // namespace text
