#include "data/digit_count.h"

#include <array>
#include <vector>

namespace data {
namespace {

// The matcher of `digits` as a table: from each number of digits matched so far and the next
// digit, the number matched after it (the longest end of what was read that begins `digits`).
std::vector<std::array<int, 10>> matcher(const QByteArray& digits)
{
    const int size = int(digits.size());
    std::vector<int> border(std::size_t(size) + 1, 0);
    for (int i = 1, k = 0; i < size; ++i) {
        while (k > 0 && digits[i] != digits[k])
            k = border[std::size_t(k)];
        if (digits[i] == digits[k])
            ++k;
        border[std::size_t(i) + 1] = k;
    }
    auto next = std::vector<std::array<int, 10>>(std::size_t(size));
    for (int state = 0; state < size; ++state) {
        for (int d = 0; d < 10; ++d) {
            int k = state;
            while (k > 0 && digits[k] != char('0' + d))
                k = border[std::size_t(k)];
            next[std::size_t(state)][std::size_t(d)] = digits[k] == char('0' + d) ? k + 1 : 0;
        }
    }
    return next;
}

// The numbers 0 ..= last holding `digits`.
qint64 upTo(qint64 last, const QByteArray& digits)
{
    if (last < 0)
        return 0;
    const QByteArray bound = QByteArray::number(last);
    const auto next = matcher(digits);
    const int found = int(digits.size());
    // counts[state]: numbers begun so far (below the bound's digits read so far) in each
    // matcher state; `found` once they hold the digits, for good.
    std::vector<qint64> counts(std::size_t(found) + 1, 0);
    int boundState = 0; // the state of the bound's own digits read so far
    for (qsizetype position = 0; position < bound.size(); ++position) {
        const int boundDigit = bound[position] - '0';
        std::vector<qint64> after(counts.size(), 0);
        auto step = [&](int state, int digit, qint64 n) {
            const int to = state == found ? found : next[std::size_t(state)][std::size_t(digit)];
            after[std::size_t(to)] += n;
        };
        for (int state = 0; state <= found; ++state)
            if (counts[std::size_t(state)])
                for (int d = 0; d < 10; ++d)
                    step(state, d, counts[std::size_t(state)]);
        // Numbers that begin here, below the bound while equal to it so far: a first digit of
        // 1 to 9 after no digits, or a digit under the bound's after its digits so far.
        if (position > 0)
            for (int d = 1; d < 10; ++d)
                step(0, d, 1);
        for (int d = position == 0 ? 1 : 0; d < boundDigit; ++d)
            step(boundState, d, 1);
        boundState = boundState == found ? found : next[std::size_t(boundState)][std::size_t(boundDigit)];
        counts = std::move(after);
    }
    // The bound itself, and 0, which the digits above never begin.
    return counts[std::size_t(found)] + (boundState == found ? 1 : 0) + (digits == "0" && last > 0 ? 1 : 0);
}

} // namespace

bool isDigitString(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

qint64 numbersHoldingDigits(qint64 from, qint64 to, const QString& digits)
{
    if (from < 0 || to < from || !isDigitString(digits))
        return 0;
    const QByteArray ascii = digits.toLatin1();
    return upTo(to, ascii) - upTo(from - 1, ascii);
}

} // namespace data
