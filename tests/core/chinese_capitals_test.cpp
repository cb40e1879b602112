// Amounts in Chinese financial capitals: every rule and worked example.

#include "text/chinese_capitals.h"

#include <gtest/gtest.h>

namespace {

QString capitals(const char* number)
{
    const std::optional<text::Decimal> value = text::Decimal::parse(QString::fromUtf8(number));
    if (!value)
        ADD_FAILURE() << "not a number: " << number;
    return text::numberToChineseCapitals(value.value_or(text::Decimal()));
}

struct Case {
    const char* number;
    const char* words;
};

TEST(ChineseCapitals, WholeNumbers)
{
    const Case cases[] = {
        {"0", "零"},
        {"7", "柒"},
        {"10", "壹拾"},
        {"15", "壹拾伍"},
        {"105", "壹佰零伍"},
        {"1050", "壹仟零伍拾"},
        {"10001", "壹万零壹"},
        {"100010", "壹拾万零壹拾"},
        {"1000100", "壹佰万零壹佰"},
        {"1010000", "壹佰零壹万"},
        {"123456789", "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖"},
        {"200000000", "贰亿"},
        {"-5", "负伍"},
        // The 万 of a section stands once, after its lowest digit; the 亿 likewise.
        {"10000", "壹万"},
        {"50000000", "伍仟万"},
        {"100001000", "壹亿零壹仟"},
        {"1000000000000", "壹万亿"},
        {"100000000000", "壹仟亿"},
        {"1200000000", "壹拾贰亿"},
        {"9999999999999", "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(capitals(c.number), QString::fromUtf8(c.words));
    }
}

TEST(ChineseCapitals, AboveThirteenDigitsOverflows)
{
    EXPECT_EQ(capitals("10000000000000"), QStringLiteral("溢出"));
    EXPECT_EQ(capitals("9999999999999.996"), QStringLiteral("溢出")) << "the fen carried into the whole part";
}

TEST(ChineseCapitals, FractionsToTheFen)
{
    const Case cases[] = {
        {"12.5", "壹拾贰点伍"},
        {"0.05", "零点零伍"},
        {"55.6", "伍拾伍点陆"},
        {"55.60", "伍拾伍点陆"},
        {"3.14", "叁点壹肆"},
        {"0.125", "零点壹叁"},          // half up
        {"0.12499999999999", "零点壹叁"}, // 10^-12 fen below the half counts as the half
        {"0.1249999999999", "零点壹贰"},
        {"1.999", "贰"},                // 100 fen carry into the whole part
        {"7.001", "柒"},                // no fen left: nothing after the whole part
        {"-0.5", "负零点伍"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(capitals(c.number), QString::fromUtf8(c.words));
    }
}

} // namespace
