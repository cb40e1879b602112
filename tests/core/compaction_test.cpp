// The database file is compacted only when that gives back enough, and in bounded steps once
// it is in incremental mode.

#include "support/database_fixture.h"

#include "data/compaction.h"

using namespace testing_support;

namespace {

// The fixture's helpers act on its open connection context.db, so every step of a test works on
// one database file.
class CompactionTest : public DatabaseTest {
protected:
    // The argument counts rows handed to freeLogPages, not pages; each test reads the real number
    // of free pages from space() afterwards.
    void freePages(int rows) { freeLogPages(context.db, rows); }
    // Each call reads the file anew, so a FileSpace kept from before a compaction serves as the
    // snapshot that the later values are compared with.
    data::FileSpace space() { return data::fileSpace(context.db); }
};

// The delivered file is already incremental, so even the few pages freed by 3 rows are given back
// as a Step, and the page count falls by exactly the free count.
TEST_F(CompactionTest, TheDeliveredDatabaseGivesEvenAFewFreePagesBackInASmallStep)
{
    ASSERT_TRUE(space().incremental);
    freePages(3);
    const data::FileSpace before = space();
    ASSERT_GT(before.freePages, 0);
    EXPECT_EQ(data::compactIfWorthIt(context.db), data::Compaction::Step);
    EXPECT_EQ(space().freePages, 0);
    EXPECT_EQ(space().pages, before.pages - before.freePages);
    // The quick check shows that moving pages left the file intact.
    EXPECT_EQ(scalar(QStringLiteral("pragma quick_check")), QStringLiteral("ok"));
}

TEST_F(CompactionTest, FewFreePagesOfAnEarlierFileAreLeftAlone)
{
    ASSERT_TRUE(useEarlierFileFormat(context.db));
    freePages(3);
    const data::FileSpace before = space();
    ASSERT_GT(before.freePages, 0);
    // This keeps the free share below a tenth, the point at which an earlier-format file would be
    // compacted Whole: 99 of 1000 gives None, 100 of 1000 gives Whole.
    ASSERT_LT(before.freePages * 10, before.pages);
    EXPECT_EQ(data::compactIfWorthIt(context.db), data::Compaction::None);
    EXPECT_EQ(space().pages, before.pages);
    EXPECT_EQ(space().freePages, before.freePages);
    // A None leaves the file's mode as it was.
    EXPECT_FALSE(space().incremental);
}

TEST_F(CompactionTest, ATenthFreeCompactsAnEarlierFileWholeAndLaterCompactionsGoInSteps)
{
    ASSERT_TRUE(useEarlierFileFormat(context.db));
    // 400 rows are freed so that at least a tenth of the pages are free, as the next assertion
    // requires.
    freePages(400);
    const data::FileSpace before = space();
    ASSERT_GE(before.freePages * 10, before.pages);
    EXPECT_EQ(data::compactIfWorthIt(context.db), data::Compaction::Whole);
    const data::FileSpace compacted = space();
    EXPECT_EQ(compacted.freePages, 0);
    // Every free page is given back; an incremental file keeps one page of pointers more.
    EXPECT_LE(compacted.pages, before.pages - before.freePages + 1);
    // A Whole compaction turns the file incremental, which is why every later call in this test
    // answers Step or None.
    EXPECT_TRUE(compacted.incremental);
    // The rows are all still there.
    EXPECT_GT(scalar(QStringLiteral("select count(*) from 类型")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("pragma quick_check")), QStringLiteral("ok"));

    // In incremental mode each compaction gives back at most one step of pages, however
    // few are free.
    freePages(300);
    const data::FileSpace freed = space();
    ASSERT_GT(freed.freePages, 100);
    // With 100 passed, the step gives back exactly 100 pages: the free count and the page count
    // each drop by 100.
    EXPECT_EQ(data::compactIfWorthIt(context.db, 100), data::Compaction::Step);
    EXPECT_EQ(space().freePages, freed.freePages - 100);
    EXPECT_EQ(space().pages, freed.pages - 100);
    // With the default argument, one step takes all the rest, here freed.freePages − 100 pages.
    EXPECT_EQ(data::compactIfWorthIt(context.db), data::Compaction::Step);
    EXPECT_EQ(space().freePages, 0);
    // Once no page is free, an incremental file gets None.
    EXPECT_EQ(data::compactIfWorthIt(context.db), data::Compaction::None);
    EXPECT_EQ(scalar(QStringLiteral("pragma quick_check")), QStringLiteral("ok"));
}

TEST(CompactionWorth, ByTheShareOfFreePages)
{
    using data::Compaction;
    // The fields are given in the order pages, freePages, incremental, as the failure message
    // prints them.
    const struct {
        data::FileSpace space;
        Compaction worth;
    } cases[] = {
        {{1000, 0, false}, Compaction::None},  {{1000, 99, false}, Compaction::None},
        {{1000, 100, false}, Compaction::Whole}, {{1000, 900, false}, Compaction::Whole},
        {{1000, 0, true}, Compaction::None},   {{1000, 1, true}, Compaction::Step},
        {{1000, 900, true}, Compaction::Step},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::compactionWorthRunning(c.space), c.worth)
            << c.space.pages << " " << c.space.freePages << " " << c.space.incremental;
}

TEST(CompactionWorth, WholeOnlyUpToTheMostPagesInUse)
{
    using data::Compaction;
    // wholeMostPages caps the pages still in use. 10000 pages with 1000 free leaves 9000 in use: a
    // cap of 9000 gives Whole, 8999 gives None. With 9000 free, 1000 are in use and a cap of 1000
    // still allows Whole. An incremental file gets Step even with 5000 in use and a cap of 10.
    const struct {
        data::FileSpace space;
        qint64 wholeMostPages;
        Compaction worth;
    } cases[] = {
        {{10000, 1000, false}, 9000, Compaction::Whole}, {{10000, 1000, false}, 8999, Compaction::None},
        {{10000, 9000, false}, 1000, Compaction::Whole}, {{10000, 5000, true}, 10, Compaction::Step},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::compactionWorthRunning(c.space, c.wholeMostPages), c.worth)
            << c.space.pages << " " << c.space.freePages << " " << c.space.incremental << " "
            << c.wholeMostPages;
}

} // namespace
