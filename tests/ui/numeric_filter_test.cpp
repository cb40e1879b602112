// The numeric boxes: what they take.

#include "support/fixtures.h"

#include "ui/numeric_filter.h"

#include <QLineEdit>

using namespace testing_support;

namespace {

TEST(NumericBox, TakesDigitsAndOnePointOnly)
{
    QLineEdit box;
    ui::makeNumeric(&box);
    box.show();
    typeInto(&box, QStringLiteral("12a.3.4-"));
    EXPECT_EQ(box.text(), QStringLiteral("12.34"));

    const struct {
        const char* text;
        bool wellFormed;
    } cases[] = {{"0", true}, {"12.5", true}, {".5", true}, {"5.", true}, {"", false},
                 {".", false}, {"1.2.3", false}, {"-1", false}, {" 1", false}, {"１", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ui::isWellFormedNumber(QString::fromUtf8(c.text)), c.wellFormed) << c.text;
}

// The list keeps what a table of widget items kept: rows and cells from 1, texts as set, more
// cells than columns dropped, a cell outside the rows ignored, data behind a cell, selection.

} // namespace
