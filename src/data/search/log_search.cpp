#include "data/search/log_search.h"

#include "data/contains_text.h"
#include "data/database.h"
#include "data/program_fault.h"
#include "data/search/freshness.h"
#include "data/search/road_table.h"
#include "data/search/text_index.h"

#include "text/date_text.h"

#include <cstdlib>
#include <optional>

namespace data {
namespace {

// The bounds' UTC stamps, bound as :from and :to: the to-date's own day counts in full, as the
// stamps hold a time of day.
Sql& bindBounds(Sql& statement, const QDate& from, const QDate& to)
{
    return statement.bind(QStringLiteral(":from"), text::utcStamp(QDateTime(from, QTime(0, 0))))
        .bind(QStringLiteral(":to"), text::utcStamp(QDateTime(to, QTime(23, 59, 59))));
}

// The search's conditions on the rows of `table`; `time` is how the time is read, which
// decides whether the time index may serve the bounds.
Sql conditions(const QString& table, const QString& time, const QDate& from, const QDate& to,
               const QString& operatorName, const QString& content)
{
    Sql statement(QStringLiteral("(") + time + QStringLiteral(" between :from and :to)"));
    bindBounds(statement, from, to);
    if (!operatorName.isEmpty())
        statement.append(QStringLiteral(" and ") + table + QStringLiteral("name=?"), {operatorName});
    if (!content.isEmpty())
        statement.append(QStringLiteral(" and ")).append(containsText(table + QStringLiteral("txt"), content));
    return statement;
}

// The text as lower() lowers it: ASCII letters only, as like ignores their case and no other.
QString lowered(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() < 0x80)
            c = c.toLower();
    return out;
}

// The terms of the content index, for this connection.
const QString Terms = QStringLiteral("temp.log_检索_词");

// The index terms starting with a text of one or two characters: from the text up to the text
// with its last character the next one; nothing past the last character there is.
std::optional<QVariantList> termRange(const QString& text)
{
    const QList<uint> characters = text.toUcs4();
    const char32_t next = characters.last() == 0xD7FF ? 0xE000 : characters.last() + 1;
    if (next > 0x10FFFF)
        return std::nullopt;
    const qsizetype lastSize = characters.last() > 0xFFFF ? 2 : 1;
    return QVariantList{text, text.left(text.size() - lastSize) + QString::fromUcs4(&next, 1)};
}

// Everything one search learns of the log as it chooses its road, each read at most once.
class LogPlan {
public:
    LogPlan(Database& db, const QDate& from, const QDate& to, const QString& operatorName, const QString& content,
            const LogRoadCosts& costs)
        : db(db), from(from), to(to), operatorName(operatorName), content(content), costs(costs) {}

    Database& db;
    const QDate from;
    const QDate to;
    const QString operatorName;
    const QString content;
    const LogRoadCosts costs;

    Sql bound(const QString& text) const
    {
        Sql statement(text);
        return bindBounds(statement, from, to);
    }

    // The ids of the first and the last row in time order, two steps into the time index (null
    // where the bounds hold no row): time grows with id in a log, so they are usually the lowest
    // and the highest id between the bounds.
    struct Ends {
        QVariant first;
        QVariant last;
    };
    const Ends& ends()
    {
        if (!ends_) {
            const RecordSet read = db.query(bound(QStringLiteral(
                "select (select id from log where time >= :from order by time limit 1) as first,"
                " (select id from log where time <= :to order by time desc limit 1) as last")));
            ends_ = Ends{integer(read, "first"), integer(read, "last")};
        }
        return *ends_;
    }

    // About how many rows lie between the bounds.
    qint64 rowsBetween()
    {
        const Ends& e = ends();
        return e.first.isNull() || e.last.isNull() ? 0 : std::abs(e.last.toLongLong() - e.first.toLongLong()) + 1;
    }

    // The condition on log_检索 of the rows holding the content, or nothing where the index
    // cannot tell. A text of three characters or more is one phrase of its trigrams; a shorter
    // one is every term starting with it (each text ends in two characters of code 1, so each
    // of its characters starts a term), listed by the terms table.
    const std::optional<Sql>& match()
    {
        if (!match_)
            match_ = indexMatch();
        return *match_;
    }

    // The terms table, made for the connection as the search is planned.
    bool makeTerms()
    {
        if (!termsMade_)
            termsMade_ = db.execute(Sql(QStringLiteral("create virtual table if not exists ") + Terms
                                        + QStringLiteral(" using fts5vocab(main, 'log_检索', 'row')")));
        return termsMade_;
    }

    // Whether the index finds the rows holding the content sooner than a like reads every row.
    bool indexReadsLess()
    {
        const QString text = lowered(content);
        if (sqliteLength(text) >= 3)
            return true;
        const std::optional<QVariantList> range = termRange(text);
        if (!range || !makeTerms())
            return false;
        RecordSet terms = db.query(Sql(QStringLiteral("select count(*) as terms, coalesce(sum(doc), 0) as rows,"
                                                      " (select n from log_行数) as every from ")
                                           + Terms + QStringLiteral(" where term >= ? and term < ?"),
                                       *range));
        if (db.lastErrorCode() != 0)
            return false;
        const double rows = terms.read(1, QStringLiteral("rows")).toDouble();
        const double every = terms.read(1, QStringLiteral("every")).toDouble();
        return rows * (costs.indexRow + terms.read(1, QStringLiteral("terms")).toDouble() * costs.term) < every;
    }

    // Whether the bounds hold every row of the log as it is now.
    bool holdsEveryRow()
    {
        const RecordSet every = db.query(bound(QStringLiteral("select coalesce((select min(time) from log) >= :from"
                                                              " and (select max(time) from log) <= :to, 1) as every")));
        return every.read(1, QStringLiteral("every")).toInt() == 1;
    }

private:
    static QVariant integer(const RecordSet& set, const char* column)
    {
        bool ok = false;
        const qint64 value = set.read(1, QString::fromLatin1(column)).toLongLong(&ok);
        return ok ? QVariant(value) : QVariant();
    }

    std::optional<Sql> indexMatch() const
    {
        // The character that ends each indexed text, the one that ends a bound text, and half a
        // character, which is not bound as it stands.
        if (content.isEmpty() || content.contains(QChar(0)) || content.contains(QChar(1)) || !content.isValidUtf16())
            return std::nullopt;
        const QString text = lowered(content);
        if (sqliteLength(text) >= 3)
            return Sql(QStringLiteral("log_检索 match ?"), {searchIndexPhrase(text)});
        const std::optional<QVariantList> range = termRange(text);
        if (!range)
            return std::nullopt;
        return Sql(QStringLiteral("log_检索 match (select coalesce(group_concat('\"' || replace(term, '\"', '\"\"') || '\"',"
                                  " ' OR '), '\"\"') from ")
                       + Terms + QStringLiteral(" where term >= ? and term < ?)"),
                   *range);
    }

    std::optional<Ends> ends_;
    std::optional<std::optional<Sql>> match_;
    bool termsMade_ = false;
};

// The rows between the bounds whose ids the content index holds for the text, read through
// the log: the count where the index alone cannot tell.
Sql countedThroughLog(LogPlan& plan)
{
    Sql counted = plan.bound(QStringLiteral(" from log where (time between :from and :to)"));
    if (!plan.operatorName.isEmpty())
        counted.append(QStringLiteral(" and name=?"), {plan.operatorName});
    return counted.append(QStringLiteral(" and id in (select rowid from log_检索 where "))
        .append(*plan.match())
        .append(QStringLiteral(")"));
}

// The index's rows, each read from the log and tested there, from `from` on (a span or
// nothing): the like stays the final test of the rows listed.
Sql indexedRows(LogPlan& plan, const Sql& head, const QString& within)
{
    Sql rows = head;
    rows.append(QStringLiteral("select log_检索.rowid as id, log.name, log.txt, log.time"
                               " from log_检索 cross join log on log.id = log_检索.rowid where ")
                + within);
    rows.append(*plan.match());
    return rows.append(QStringLiteral(" and "))
        .append(conditions(QStringLiteral("log."), QStringLiteral("log.time"), plan.from, plan.to, plan.operatorName,
                           plan.content));
}

// The statement counting the rows of one operator among the index's rows.
Sql countOfOperator(LogPlan& plan)
{
    return Sql(QStringLiteral("select count(*) as n")).append(countedThroughLog(plan));
}

// The lowest and the highest id between the bounds, and how many rows there are: `span` (n,
// lo, hi) as the statement opens. Every row between the bounds has an id between those two;
// where there are as many rows as ids from one to the other, the rows between the bounds are
// exactly the rows with those ids. Time grows with id in a log, so the bounds' rows are
// usually such a run; a clock set back, or rows changed since, break it. Reading the span is
// one pass through the time index, done once as the search is planned: a statement run while
// the database is unchanged since takes the span read then, any other reads it again.
Sql spanOf(LogPlan& plan)
{
    // The ends are the lowest and the highest id where the bounds' rows are one run of ids:
    // one pass counting them and those between the two tells (reading each row's id to compare
    // costs less than finding the lowest and the highest); only where it does not is the span
    // read whole.
    const LogPlan::Ends ends = plan.ends();
    Sql counting = plan.bound(QStringLiteral("select count(*) as n, count(case when id between :lo and :hi then 1 end)"
                                             " as inside, ")
                              + plannedStateColumns() + QStringLiteral(" from log where time between :from and :to"));
    counting.bind(QStringLiteral(":lo"), ends.first).bind(QStringLiteral(":hi"), ends.last);
    const RecordSet read = plan.db.query(counting);
    // A value not read (no rows, or the query failed) stays null: no statement then counts as
    // unchanged, and none takes the span read here.
    const PlannedState planned = PlannedState::readFrom(read);
    bool known = false;
    const qint64 n = read.read(1, QStringLiteral("n")).toLongLong(&known);
    const QVariant rows = known ? QVariant(n) : QVariant();
    QVariant lo = ends.first;
    QVariant hi = ends.last;
    const bool run = !lo.isNull() && !hi.isNull() && read.read(1, QStringLiteral("inside")) == read.read(1, QStringLiteral("n"))
                     && known && n == hi.toLongLong() - lo.toLongLong() + 1;
    if (!run) {
        const RecordSet whole = plan.db.query(plan.bound(QStringLiteral(
            "select min(id) as lo, max(id) as hi from log where time between :from and :to")));
        bool loOk = false;
        bool hiOk = false;
        const qint64 low = whole.read(1, QStringLiteral("lo")).toLongLong(&loOk);
        const qint64 high = whole.read(1, QStringLiteral("hi")).toLongLong(&hiOk);
        lo = loOk ? QVariant(low) : QVariant();
        hi = hiOk ? QVariant(high) : QVariant();
    }
    Sql span = plan.bound(QStringLiteral("with fresh(yes) as materialized (select "));
    span.append(planned.unchanged());
    span.append(QStringLiteral("), span(n, lo, hi) as materialized (select :n, :lo, :hi from fresh where yes"
                               " union all select count(*), min(log.id), max(log.id) from fresh cross join log"
                               " where not fresh.yes and log.time between :from and :to group by fresh.yes) "));
    return span.bind(QStringLiteral(":n"), rows).bind(QStringLiteral(":lo"), lo).bind(QStringLiteral(":hi"), hi);
}

Listing timeIndexRoad(LogPlan& plan)
{
    return {logSearchQuery(plan.from, plan.to, plan.operatorName, plan.content), {}, LogRoad::TimeIndex};
}

// Every row, newest first, so a page stops at its last row: through the time index every row
// between the bounds would be read and sorted first.
Listing everyRowRoad(LogPlan& plan)
{
    Sql statement(QStringLiteral("select * from log where "));
    statement.append(conditions({}, QStringLiteral("+time"), plan.from, plan.to, plan.operatorName, plan.content));
    return {statement, {}, LogRoad::EveryRow};
}

// The index's rows in id order, each read from the log: a page reads its own rows and stops.
// The index matches exactly the rows the like finds: with no other condition than bounds that
// hold every row, the index alone counts them.
Listing contentIndexRoad(LogPlan& plan)
{
    const Sql rows = indexedRows(plan, {}, {});
    if (!plan.operatorName.isEmpty())
        return {rows, countOfOperator(plan), LogRoad::ContentIndex};
    Sql count = plan.bound(QStringLiteral("select case when (select min(time) from log) >= :from"
                                          " and (select max(time) from log) <= :to then (select count(*) from log_检索 where "));
    count.append(*plan.match());
    count.append(QStringLiteral(") else (select count(*)")).append(countedThroughLog(plan)).append(QStringLiteral(") end as n"));
    return {rows, count, LogRoad::ContentIndex};
}

// The search through the content index for bounds that leave rows out: the index's rows are
// read only between the lowest and the highest id between the bounds, and where those rows
// are a run of ids, the index alone counts the text's rows among them.
Listing contentSpanRoad(LogPlan& plan)
{
    const Sql span = spanOf(plan);
    // The span apart from the join: the index alone then gives the rows in id order.
    const Sql rows = indexedRows(plan, span, QStringLiteral("log_检索.rowid between (select lo from span) and (select hi from span) and "));
    if (!plan.operatorName.isEmpty())
        return {rows, countOfOperator(plan), LogRoad::ContentSpan};
    Sql count = span;
    count.append(QStringLiteral("select case when (select n from span) = (select hi - lo + 1 from span)"
                                " then (select count(*) from log_检索 where "));
    count.append(*plan.match());
    count.append(QStringLiteral(" and rowid between (select lo from span) and (select hi from span))"
                                " else (select count(*)"));
    count.append(countedThroughLog(plan)).append(QStringLiteral(") end as n"));
    return {rows, count, LogRoad::ContentSpan};
}

Listing listingBy(LogPlan& plan, LogRoad road)
{
    switch (road) {
    case LogRoad::TimeIndex: return timeIndexRoad(plan);
    case LogRoad::EveryRow: return everyRowRoad(plan);
    case LogRoad::ContentIndex: plan.makeTerms(); return contentIndexRoad(plan);
    case LogRoad::ContentSpan: plan.makeTerms(); return contentSpanRoad(plan);
    }
    programFault(QStringLiteral("no log road %1").arg(int(road)));
}

// The choice: the content index only for a text it can tell (the time index for no text,
// every row for one it cannot) and where it reads less.
const RoadRule<LogRoad, LogPlan> LogRoads[] = {
    {LogRoad::TimeIndex, [](LogPlan& p) { return p.content.isEmpty() || p.rowsBetween() <= p.costs.shortSpan; }},
    {LogRoad::EveryRow, [](LogPlan& p) { return !p.match() || !p.indexReadsLess(); }},
    {LogRoad::ContentIndex, [](LogPlan& p) { return p.holdsEveryRow(); }},
    {LogRoad::ContentSpan, nullptr},
};

} // namespace

Sql logSearchQuery(const QDate& from, const QDate& to, const QString& operatorName, const QString& content)
{
    Sql statement(QStringLiteral("select * from log where "));
    return statement.append(conditions({}, QStringLiteral("time"), from, to, operatorName, content));
}

Listing logSearch(Database& db, const QDate& from, const QDate& to, const QString& operatorName,
                  const QString& content, const LogRoadCosts& costs)
{
    LogPlan plan(db, from, to, operatorName, content, costs);
    return listingBy(plan, chooseRoad<LogRoad, LogPlan>(LogRoads, plan));
}

} // namespace data
