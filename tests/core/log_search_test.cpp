// The operation log's content search reads the log by the road that reads least, and every road
// lists and counts exactly the rows of the like alone, in its order, whatever was changed
// since the rows were written.

#include "support/database_fixture.h"

#include "data/log_queries.h"
#include "data/schema_upgrade.h"
#include "data/search/log_search.h"

#include <QTimeZone>

#include <functional>
#include <limits>

#include "support/random_texts.h"

using namespace testing_support;

namespace {

// The search's own choice under costs that steer it to each road in turn: where the road can
// serve the search it is taken, and where it cannot the choice falls back as it would for the
// window.
const data::LogRoadCosts Measured;
const data::LogRoadCosts TimeIndexFirst{.shortSpan = std::numeric_limits<qint64>::max()};
// The index reads for nothing: it is taken for every text it can tell.
const data::LogRoadCosts ContentIndexFirst{.shortSpan = -1, .indexRow = 0, .term = 0};
// A term costs more than every row: a text of fewer than three characters reads every row.
const data::LogRoadCosts EveryRowFirst{.shortSpan = -1, .term = 1e12};

const struct {
    const char* name;
    data::LogRoadCosts costs;
} Steered[] = {{"time index first", TimeIndexFirst},
               {"content index first", ContentIndexFirst},
               {"every row first", EveryRowFirst},
               {"as measured", Measured}};

struct Search {
    QDate from;
    QDate to;
    QString operatorName;
    QString content;
};

std::ostream& operator<<(std::ostream& out, const Search& s)
{
    return out << qPrintable(s.from.toString(Qt::ISODate)) << ".." << qPrintable(s.to.toString(Qt::ISODate)) << " ["
               << qPrintable(s.operatorName) << "] [" << qPrintable(s.content) << "]";
}

class LogSearchTest : public DatabaseTest {
protected:
    void addRow(const QString& name, const QVariant& txt, const QString& stamp)
    {
        ASSERT_TRUE(context.db.execute(
            data::Sql(QStringLiteral("insert into log(name,txt,time) values (?,?,?)"), {name, txt, stamp})));
    }
    QList<QStringList> ordered(const data::Sql& query, const QString& order)
    {
        data::Sql statement = query;
        statement.append(order);
        return rows(statement);
    }
    qint64 countOf(const data::Listing& listing)
    {
        if (listing.count.text.isEmpty())
            return context.db.countRows(listing.rows);
        return context.db.query(listing.count).read(1, QStringLiteral("n")).toLongLong();
    }
    // Every road, and the window's own choice, against the like alone (the search as it was
    // before any index): the same rows in both orders, and the same count.
    void expectEveryRoadGivesTheLikesRows(const Search& s)
    {
        const data::Sql like = data::logSearchQuery(s.from, s.to, s.operatorName, s.content);
        const QList<QStringList> wanted = ordered(like, QStringLiteral(" order by id desc"));
        QList<std::pair<const char*, data::Listing>> listings;
        for (const auto& [name, costs] : Steered)
            listings.append({name, data::logSearch(context.db, s.from, s.to, s.operatorName, s.content, costs)});
        for (const auto& [road, listing] : listings) {
            ASSERT_EQ(ordered(listing.rows, QStringLiteral(" order by id desc")), wanted) << road << " " << s;
            ASSERT_EQ(ordered(listing.rows, QStringLiteral(" order by id asc limit 5")),
                      ordered(like, QStringLiteral(" order by id asc limit 5")))
                << road << " " << s;
            ASSERT_EQ(countOf(listing), wanted.size()) << road << " " << s;
        }
    }
    void compareRandomSearches(const std::function<QDateTime(RandomTexts&, int)>& stampOf);
};

// Random rows (texts of every length down to none, ASCII in both cases, É and é, the index's
// own end character, quotes and the like's own characters), random changes, and random
// searches: pieces of stored texts in other cases, one and two characters, texts at the start
// and end of a row, bounds holding every row, a few days or none, with or without an operator.
// `stampOf` gives the stamp of the i-th row written.
void LogSearchTest::compareRandomSearches(const std::function<QDateTime(RandomTexts&, int)>& stampOf)
{
    RandomTexts random({QStringLiteral("会员"), QStringLiteral("添加了"), QStringLiteral("盘点"),
                       QStringLiteral("Ab"),   QStringLiteral("aB"),     QStringLiteral("1"),
                       QStringLiteral("23"),   QStringLiteral(" "),      QStringLiteral("%"),
                       QStringLiteral("_"),    QStringLiteral("\\"),     QStringLiteral("\""),
                       QStringLiteral("É"),    QStringLiteral("é"),      QStringLiteral(":"),
                       QStringLiteral("𠀀"),   QString(QChar(1)),        QStringLiteral("Z")});
    SCOPED_TRACE(testing::Message() << "seed " << random.seed());
    auto pick = [&](int n) { return random.pick(n); };
    auto text = [&](int most) { return random.text(most); };
    const QStringList operators = {QStringLiteral("admin"), QStringLiteral("张三"), QStringLiteral("收银01")};
    const QDate first(2024, 3, 1);
    int written = 0;
    auto stamp = [&] { return stampOf(random, written++).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    context.db.begin();
    for (int i = 0; i < 400; ++i)
        addRow(operators[pick(operators.size())], text(4), stamp());
    context.db.commit();

    auto compareAll = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int i = 0; i < 150; ++i) {
            Search s{first.addDays(-2), first.addDays(30), QString(), QString()};
            switch (pick(4)) {
            case 0: break; // every row
            case 1: s.from = first.addDays(pick(20)); s.to = s.from.addDays(pick(4)); break;
            case 2: s.from = first.addDays(30); s.to = first.addDays(40); break; // none
            default: s.to = first.addDays(1 + pick(19)); break;
            }
            if (pick(4) == 0)
                s.operatorName = operators[pick(operators.size())];
            if (pick(3) > 0) {
                const QString source = scalar(QStringLiteral("select txt from log order by random() limit 1"));
                const int length = 1 + pick(pick(2) ? 2 : 6);
                // From the start, from the end, or anywhere.
                const int start = pick(3) == 0 ? 0 : pick(3) == 0 ? int(source.size()) - length : pick(int(source.size()) + 1);
                s.content = source.mid(std::max(0, start), length);
                if (pick(3) == 0)
                    s.content = pick(2) ? s.content.toUpper() : s.content.toLower();
            } else {
                s.content = text(2);
            }
            expectEveryRoadGivesTheLikesRows(s);
            if (HasFatalFailure())
                return;
        }
    };
    compareAll("as written");

    context.db.begin();
    for (int i = 0; i < 60; ++i) {
        switch (pick(4)) {
        case 0:
            ASSERT_TRUE(context.db.execute(
                data::Sql(QStringLiteral("update log set txt=? where id % 9 = ?"), {text(4), pick(9)})));
            break;
        case 1:
            ASSERT_TRUE(context.db.execute(data::Sql(QStringLiteral("delete from log where id % 23 = ?"), {pick(23)})));
            break;
        case 2: addRow(operators[pick(operators.size())], text(4), stamp()); break;
        default:
            ASSERT_TRUE(context.db.execute(
                data::Sql(QStringLiteral("update log set id = (select max(id) from log) + id where id % 31 = ?"), {pick(31)})));
            break;
        }
    }
    context.db.commit();
    compareAll("after changes");
    EXPECT_TRUE(context.db.execute(data::Sql(QStringLiteral("insert into log_检索(log_检索) values ('integrity-check')"))));
}

TEST_F(LogSearchTest, EveryRoadGivesTheRowsAndCountOfTheLikeAlone)
{
    compareRandomSearches([](RandomTexts& random, int) {
        return QDateTime(QDate(2024, 3, 1).addDays(random.pick(20)),
                         QTime(random.pick(24), random.pick(60), random.pick(60)), Qt::UTC);
    });
}

// As a log is written: time grows with id, so the rows between two bounds are a run of ids,
// except where the clock was set back for a while; changes then move rows out of the run.
TEST_F(LogSearchTest, EveryRoadGivesTheLikesRowsWhereTimeGrowsWithId)
{
    compareRandomSearches([clock = QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC)](RandomTexts& random, int) mutable {
        clock = clock.addSecs(random.pick(30) == 0 ? -3600 * (1 + random.pick(48)) : 60 * random.pick(180));
        return clock;
    });
}

// A search over part of the dates, made while those dates' rows were one run of ids, still
// lists and counts the like's rows after the log changed: through this connection or another,
// a row added to the dates or taken out of them, deleted, or moved to another id.
TEST_F(LogSearchTest, ASearchOverPartOfTheDatesGivesTheLikesRowsAfterTheLogChanged)
{
    const struct {
        const char* what;
        const char* change;
        bool otherConnection;
    } cases[] = {
        {"row added in the dates, clock set back", "insert into log(name,txt,time) values ('admin','添加了会员:X','2024-03-05 12:00:00')", false},
        {"row added from another connection", "insert into log(name,txt,time) values ('admin','添加了会员:Y','2024-03-06 12:00:00')", true},
        {"row deleted in the run", "delete from log where id = (select min(id) + 30 from log)", false},
        {"row moved out of the dates", "update log set time = '2024-05-01 00:00:00' where id = (select min(id) + 120 from log)", false},
        {"row moved into the dates", "update log set time = '2024-03-06 00:00:00' where id = (select min(id) + 2 from log)", true},
        {"id moved past the end", "update log set id = id + 10000 where id = (select min(id) + 100 from log)", false},
    };
    const Search s{QDate(2024, 3, 3), QDate(2024, 3, 10), QString(), QStringLiteral("添加了会员")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("delete from log"));
        context.db.begin();
        for (int i = 0; i < 400; ++i)
            addRow(QStringLiteral("admin"), i % 3 ? QStringLiteral("添加了会员:M%1").arg(i) : QStringLiteral("退出系统"),
                   QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC).addSecs(3600 * i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        context.db.commit();
        const data::Listing listing = data::logSearch(context.db, s.from, s.to, {}, s.content, ContentIndexFirst);
        const data::Sql like = data::logSearchQuery(s.from, s.to, {}, s.content);
        ASSERT_EQ(listing.road, data::Road(data::LogRoad::ContentSpan));
        ASSERT_EQ(countOf(listing), context.db.countRows(like));

        if (c.otherConnection) {
            data::Database other;
            ASSERT_TRUE(other.open(context.databasePath()));
            ASSERT_TRUE(other.execute(data::Sql(QString::fromUtf8(c.change))));
        } else {
            exec(QString::fromUtf8(c.change));
        }
        EXPECT_EQ(ordered(listing.rows, QStringLiteral(" order by id desc")), ordered(like, QStringLiteral(" order by id desc")));
        EXPECT_EQ(countOf(listing), context.db.countRows(like));
    }
}

// Each search names the road it took: the one its costs put first where it can serve the
// search, and the window's own choice (the time index over a log this small).
TEST_F(LogSearchTest, EachSearchNamesTheRoadItTook)
{
    context.db.begin();
    for (int i = 0; i < 100; ++i)
        addRow(QStringLiteral("admin"), QStringLiteral("添加了会员:M%1").arg(i),
               QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC).addSecs(3600 * i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    context.db.commit();
    const QDate first(2024, 1, 1);
    const QDate last(2024, 12, 31);
    const struct {
        QDate from;
        QDate to;
        const char* content;
        data::LogRoadCosts costs;
        data::LogRoad taken;
    } cases[] = {
        {first, last, "会员", ContentIndexFirst, data::LogRoad::ContentIndex},
        {first, last, "添加了会员", ContentIndexFirst, data::LogRoad::ContentIndex},
        {QDate(2024, 3, 2), QDate(2024, 3, 3), "会员", ContentIndexFirst, data::LogRoad::ContentSpan},
        {first, last, "", ContentIndexFirst, data::LogRoad::TimeIndex},
        {first, last, "会\x01", ContentIndexFirst, data::LogRoad::EveryRow},
        {first, last, "会员", EveryRowFirst, data::LogRoad::EveryRow},
        {first, last, "添加了会员", EveryRowFirst, data::LogRoad::ContentIndex},
        {first, last, "会员", TimeIndexFirst, data::LogRoad::TimeIndex},
        {first, last, "会员", Measured, data::LogRoad::TimeIndex},
        {first, last, "", Measured, data::LogRoad::TimeIndex},
    };
    for (const auto& c : cases) {
        const Search s{c.from, c.to, QString(), QString::fromUtf8(c.content)};
        const data::Listing listing = data::logSearch(context.db, s.from, s.to, {}, s.content, c.costs);
        EXPECT_EQ(listing.road, data::Road(c.taken)) << s;
        EXPECT_EQ(countOf(listing), context.db.countRows(data::logSearchQuery(s.from, s.to, {}, s.content))) << s;
    }
}

// The dates' rows are taken for a run of ids only where they are one: here the clock jumped
// ahead for one row and went back for another, so the first and the last row in time order
// of 03-03..03-04 are ids 3 and 5, three rows lie between those dates, and yet they are not
// ids 3 to 5.
TEST_F(LogSearchTest, TheRowsOfTheDatesAreARunOfIdsOnlyWhereTheyAre)
{
    for (const char* stamp : {"2024-03-01 10:00:00", "2024-03-02 10:00:00", "2024-03-03 10:00:00", "2024-03-09 10:00:00",
                              "2024-03-04 10:00:00", "2024-03-05 10:00:00", "2024-03-06 10:00:00", "2024-03-03 12:00:00",
                              "2024-03-07 10:00:00"})
        addRow(QStringLiteral("admin"), QStringLiteral("添加了会员:M"), QString::fromLatin1(stamp));
    const struct {
        QDate from;
        QDate to;
        QList<QStringList> ids;
    } cases[] = {
        {QDate(2024, 3, 3), QDate(2024, 3, 4), {{"8"}, {"5"}, {"3"}}},
        {QDate(2024, 3, 5), QDate(2024, 3, 7), {{"9"}, {"7"}, {"6"}}},
        {QDate(2024, 3, 2), QDate(2024, 3, 8), {{"9"}, {"8"}, {"7"}, {"6"}, {"5"}, {"3"}, {"2"}}},
    };
    for (const auto& c : cases) {
        const Search s{c.from, c.to, QString(), QStringLiteral("添加了会员")};
        const data::Listing listing = data::logSearch(context.db, s.from, s.to, {}, s.content, ContentIndexFirst);
        EXPECT_EQ(listing.road, data::Road(data::LogRoad::ContentSpan)) << s;
        EXPECT_EQ(rows(data::Sql(QStringLiteral("select id from (")).append(listing.rows).append(QStringLiteral(") order by id desc"))),
                  c.ids)
            << s;
        EXPECT_EQ(countOf(listing), c.ids.size()) << s;
        expectEveryRoadGivesTheLikesRows(s);
    }
}

// Cases the random rows may miss: texts shorter than the index's trigrams at both ends of a
// row and as the whole row, an empty row, and a row holding the index's end character.
TEST_F(LogSearchTest, ShortTextsAndRowsAreFoundAtEitherEnd)
{
    const struct {
        const char* text;
        int rows;
    } cases[] = {
        {"a", 5}, {"A", 5}, {"ab", 3}, {"Ab", 3}, {"b", 3}, {"盘", 2}, {"盘点", 1}, {"点", 2},
        {"É", 1}, {"é", 0}, {"\"", 1}, {"x\"", 1}, {"\x01", 1}, {"q", 0}, {"abc", 1}, {"点a", 1},
    };
    for (const char* txt : {"ab", "a", "xab", "盘点", "盘", "点a", "É", "\"x\"", "", "c\x01", "abcdef"})
        addRow(QStringLiteral("admin"), QString::fromUtf8(txt), QStringLiteral("2024-03-05 10:00:00"));
    for (const auto& c : cases) {
        const Search s{QDate(2024, 1, 1), QDate(2024, 12, 31), QString(), QString::fromUtf8(c.text)};
        expectEveryRoadGivesTheLikesRows(s);
        EXPECT_EQ(context.db.countRows(data::logSearchQuery(s.from, s.to, {}, s.content)), c.rows) << c.text;
    }
}

// Paging through a search read by the content index, both ways and from the last page, shows
// the pages of the like alone.
TEST_F(LogSearchTest, PagesOfTheContentIndexAreThoseOfTheLike)
{
    context.db.begin();
    for (int i = 0; i < 200; ++i)
        addRow(QStringLiteral("admin"), i % 3 ? QStringLiteral("添加了会员:M%1").arg(i) : QStringLiteral("退出系统"),
               QStringLiteral("2024-03-05 10:00:00"));
    context.db.commit();
    const Search s{QDate(2024, 1, 1), QDate(2024, 12, 31), QString(), QStringLiteral("会员")};
    const data::Listing byIndex = data::logSearch(context.db, s.from, s.to, {}, s.content, ContentIndexFirst);
    const data::Sql like = data::logSearchQuery(s.from, s.to, {}, s.content);
    ASSERT_FALSE(byIndex.count.text.isEmpty());
    data::ListPageState indexed;
    data::ListPageState plain;
    auto idsOf = [](data::Page page) {
        QStringList ids;
        while (page.rows.next())
            ids << page.rows.read(QStringLiteral("id"));
        return std::pair(page.label(), ids);
    };
    const data::PageLayout layout = data::logPageLayout();
    EXPECT_EQ(idsOf(data::listPage(context.db, indexed, byIndex, layout)), idsOf(data::listPage(context.db, plain, like, layout)));
    const data::PageMove moves[] = {data::PageMove::Next, data::PageMove::Next, data::PageMove::Last,
                                    data::PageMove::Previous, data::PageMove::Previous, data::PageMove::First,
                                    data::PageMove::Next};
    for (const data::PageMove move : moves) {
        data::movePage(indexed, move);
        data::movePage(plain, move);
        const auto shown = idsOf(data::listPage(context.db, indexed, indexed.current, layout, data::Count::Kept));
        EXPECT_EQ(shown, idsOf(data::listPage(context.db, plain, plain.current, layout, data::Count::Kept)));
        EXPECT_EQ(shown.second.size(), indexed.pageNumber == 5 ? 133 % 28 : 28);
    }
}

// A database whose log index matched by case (as the earlier one did) gets the one matching as
// the like does, once, at start; rows written after it are found too.
TEST_F(LogSearchTest, ADatabaseWithTheEarlierLogIndexGetsTheNewOne)
{
    addRow(QStringLiteral("admin"), QStringLiteral("添加了会员:Émile"), QStringLiteral("2024-03-05 10:00:00"));
    useCaseSensitiveLogIndex();
    ASSERT_FALSE(data::schemaIsCurrent(context.db));

    ASSERT_EQ(data::upgradeSchema(context.db), 0);
    EXPECT_TRUE(data::schemaIsCurrent(context.db));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from sqlite_master where type='trigger' and name like 'log_检索%'")),
              QStringLiteral("3"));
    addRow(QStringLiteral("admin"), QStringLiteral("添加了会员:émile"), QStringLiteral("2024-03-06 10:00:00"));
    for (const char* text : {"émile", "ÉMILE", "Émile", "会员:", "会", "M", "e"}) {
        expectEveryRoadGivesTheLikesRows({QDate(2024, 1, 1), QDate(2024, 12, 31), QString(), QString::fromUtf8(text)});
        EXPECT_NE(countOf(data::logSearch(context.db, QDate(2024, 1, 1), QDate(2024, 12, 31), {},
                                          QString::fromUtf8(text), ContentIndexFirst)),
                  0)
            << text;
    }
    EXPECT_TRUE(context.db.execute(data::Sql(QStringLiteral("insert into log_检索(log_检索) values ('integrity-check')"))));
}

} // namespace
