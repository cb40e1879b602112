#pragma once
// Random choices and texts made of given pieces for the randomised comparisons, from a seed of
// their own that a failing test reports.

#include <QStringList>

#include <random>

namespace testing_support {

class RandomTexts {
public:
    explicit RandomTexts(QStringList pieces)
        : seed_(std::random_device{}()), random_(seed_), pieces_(std::move(pieces)) {}

    unsigned seed() const { return seed_; }
    // 0 .. n-1
    int pick(int n) { return int(random_() % unsigned(n)); }
    // Up to `most` pieces, none at times.
    QString text(int most)
    {
        QString out;
        for (int n = pick(most + 1); n > 0; --n)
            out += pieces_[pick(int(pieces_.size()))];
        return out;
    }

private:
    unsigned seed_;
    std::mt19937 random_;
    QStringList pieces_;
};

} // namespace testing_support
