#include "data/log_queries.h"

#include "data/contains_text.h"
#include "data/search_index.h"

#include "text/date_text.h"

#include <cstdlib>
#include <optional>

namespace data {

Sql logStartQuery()
{
    return Sql(QStringLiteral("select * from log"));
}

Sql logRowCountQuery()
{
    // Kept by triggers in the transaction of every insert and delete: counting the whole log
    // reads every row of it.
    return Sql(QStringLiteral("select n from log_行数"));
}

namespace {

// The UTC stamps of the bounds: the to-date's own day counts in full, as the stamps hold a
// time of day.
QVariantList stampsOf(const QDate& from, const QDate& to)
{
    return {text::utcStamp(QDateTime(from, QTime(0, 0))), text::utcStamp(QDateTime(to, QTime(23, 59, 59)))};
}

// The search's conditions on the rows of `table`; `time` is how the time is read, which
// decides whether the time index may serve the bounds.
Sql conditions(const QString& table, const QString& time, const QVariantList& stamps,
               const QString& operatorName, const QString& content)
{
    Sql statement(QStringLiteral("(") + time + QStringLiteral(" between ? and ?)"), stamps);
    if (!operatorName.isEmpty())
        statement.append(QStringLiteral(" and ") + table + QStringLiteral("name=?"), {operatorName});
    if (!content.isEmpty()) {
        const Sql byText = containsText(table + QStringLiteral("txt"), content);
        statement.append(QStringLiteral(" and ") + byText.text, byText.values);
    }
    return statement;
}

// Up to this many rows between the bounds, the time index reads them all sooner than the
// content index finds a common text's rows among every day's (measured at 2,000,000 rows:
// 100,000 rows between the bounds read in about 90 ms, where the content index needs 250 ms
// to count a text held by one row in five when the bounds leave some days out).
constexpr qint64 ShortSpan = 100'000;

// About how many rows lie between the bounds, from the ids of the first and the last row in
// time order (time grows with id in a log): two steps into the time index.
qint64 rowsBetween(Database& db, const QVariantList& stamps)
{
    RecordSet ends = db.query(Sql(QStringLiteral(
        "select (select id from log where time >= ? order by time limit 1) as first,"
        " (select id from log where time <= ? order by time desc limit 1) as last"), stamps));
    bool firstOk = false;
    bool lastOk = false;
    const qint64 first = ends.read(1, QStringLiteral("first")).toLongLong(&firstOk);
    const qint64 last = ends.read(1, QStringLiteral("last")).toLongLong(&lastOk);
    return firstOk && lastOk ? std::abs(last - first) + 1 : 0;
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

// The condition on log_检索 of the rows holding `content`, or nothing where the index cannot
// tell. A text of three characters or more is one phrase of its trigrams; a shorter one is
// every term starting with it (each text ends in two characters of code 1, so each of its
// characters starts a term), listed by the terms table.
std::optional<Sql> indexMatch(const QString& content)
{
    // The character that ends each indexed text, the one that ends a bound text, and half a
    // character, which is not bound as it stands.
    if (content.isEmpty() || content.contains(QChar(0)) || content.contains(QChar(1)) || !content.isValidUtf16())
        return std::nullopt;
    const QString text = lowered(content);
    if (text.toUcs4().size() >= 3)
        return Sql(QStringLiteral("log_检索 match ?"), {searchIndexPhrase(text)});
    const std::optional<QVariantList> range = termRange(text);
    if (!range)
        return std::nullopt;
    return Sql(QStringLiteral("log_检索 match (select coalesce(group_concat('\"' || replace(term, '\"', '\"\"') || '\"',"
                              " ' OR '), '\"\"') from ")
                   + Terms + QStringLiteral(" where term >= ? and term < ?)"),
               *range);
}

// The terms of the index, for this connection.
bool makeTermsTable(Database& db)
{
    return db.execute(Sql(QStringLiteral("create virtual table if not exists ") + Terms
                          + QStringLiteral(" using fts5vocab(main, 'log_检索', 'row')")));
}

// Whether the index finds the rows holding a text sooner than a like reads every row.
bool indexReadsLess(Database& db, const QString& content)
{
    const QString text = lowered(content);
    if (text.toUcs4().size() >= 3)
        return true;
    const std::optional<QVariantList> range = termRange(text);
    if (!range || !makeTermsTable(db))
        return false;
    RecordSet terms = db.query(Sql(QStringLiteral("select count(*) as terms, coalesce(sum(doc), 0) as rows,"
                                                  " (select n from log_行数) as every from ")
                                       + Terms + QStringLiteral(" where term >= ? and term < ?"),
                                   *range));
    if (db.lastErrorCode() != 0)
        return false;
    // Measured: the index reads each row of one term in about the time a like reads a row of
    // the log, and each term more it joins adds a fortieth to that.
    const double rows = terms.read(1, QStringLiteral("rows")).toDouble();
    const double every = terms.read(1, QStringLiteral("every")).toDouble();
    return rows * (1.0 + terms.read(1, QStringLiteral("terms")).toDouble() / 40.0) < every;
}

// Whether the bounds hold every row of the log as it is now.
bool holdsEveryRow(Database& db, const QVariantList& stamps)
{
    RecordSet every = db.query(Sql(QStringLiteral("select coalesce((select min(time) from log) >= ?"
                                                  " and (select max(time) from log) <= ?, 1) as every"),
                                   stamps));
    return every.read(1, QStringLiteral("every")).toInt() == 1;
}

// The rows between the bounds whose ids the content index holds for the text, read through
// the log: the count where the index alone cannot tell.
Sql countedThroughLog(const QVariantList& stamps, const QString& operatorName, const Sql& match)
{
    Sql counted(QStringLiteral(" from log where (time between ? and ?)"), stamps);
    if (!operatorName.isEmpty())
        counted.append(QStringLiteral(" and name=?"), {operatorName});
    return counted.append(QStringLiteral(" and id in (select rowid from log_检索 where ") + match.text + u')',
                          match.values);
}

// The lowest and the highest id between the bounds, and how many rows there are: `span` (n,
// lo, hi) as the statement opens. Every row between the bounds has an id between those two;
// where there are as many rows as ids from one to the other, the rows between the bounds are
// exactly the rows with those ids. Time grows with id in a log, so the bounds' rows are
// usually such a run; a clock set back, or rows changed since, break it. Reading the span
// is one pass through the time index, done once as the search is made: a statement run while
// nothing has changed in the database since (no change through this connection, none from
// another) takes the span read then, any other reads it again.
Sql spanOf(Database& db, const QVariantList& stamps)
{
    // The ids of the first and the last row in time order, two steps into the time index, are
    // the lowest and the highest where the bounds' rows are one run of ids: one pass counting
    // them and those between the two tells (reading each row's id to compare costs less than
    // finding the lowest and the highest); only where it does not is the span read whole.
    RecordSet ends = db.query(Sql(QStringLiteral(
        "select (select id from log where time >= ? order by time limit 1) as lo,"
        " (select id from log where time <= ? order by time desc limit 1) as hi"), stamps));
    auto number = [](const RecordSet& set, const char* column) {
        bool ok = false;
        const qint64 value = set.read(1, QString::fromLatin1(column)).toLongLong(&ok);
        return ok ? QVariant(value) : QVariant();
    };
    const QVariant lo = number(ends, "lo");
    const QVariant hi = number(ends, "hi");
    RecordSet read = db.query(Sql(QStringLiteral("select count(*) as n, count(case when id between ? and ? then 1 end) as inside,"
                                                 " total_changes() as changes,"
                                                 " (select data_version from pragma_data_version) as version"
                                                 " from log where time between ? and ?"),
                                  QVariantList{lo, hi} + stamps));
    // A value not read (no rows, or the query failed) stays null: no statement then takes
    // the span read here.
    QVariantList values = {number(read, "changes"), number(read, "version"), number(read, "n")};
    const bool run = !lo.isNull() && !hi.isNull() && number(read, "inside") == values.last()
                     && values.last() == QVariant(hi.toLongLong() - lo.toLongLong() + 1);
    if (run) {
        values << lo << hi;
    } else {
        RecordSet whole = db.query(Sql(QStringLiteral("select min(id) as lo, max(id) as hi from log where time between ? and ?"),
                                       stamps));
        values << number(whole, "lo") << number(whole, "hi");
    }
    return Sql(QStringLiteral("with fresh(yes) as materialized (select coalesce(total_changes() = ?"
                              " and (select data_version from pragma_data_version) = ?, 0)),"
                              " span(n, lo, hi) as materialized (select ?, ?, ? from fresh where yes"
                              " union all select count(*), min(log.id), max(log.id) from fresh cross join log"
                              " where not fresh.yes and log.time between ? and ? group by fresh.yes) "),
               values + stamps);
}

// The search through the content index for bounds that leave rows out: the index's rows are
// read only between the lowest and the highest id between the bounds, and where those rows
// are a run of ids, the index alone counts the text's rows among them.
Listing spanSearch(Database& db, const QVariantList& stamps, const Sql& match, const QString& operatorName,
                   const QString& content)
{
    const Sql span = spanOf(db, stamps);
    // The span apart from the join: the index alone then gives the rows in id order.
    Sql rows = span;
    rows.append(QStringLiteral("select log_检索.rowid as id, log.name, log.txt, log.time"
                               " from log_检索 cross join log on log.id = log_检索.rowid"
                               " where log_检索.rowid between (select lo from span) and (select hi from span) and "));
    rows.append(match.text, match.values);
    const Sql where = conditions(QStringLiteral("log."), QStringLiteral("log.time"), stamps, operatorName, content);
    rows.append(QStringLiteral(" and ") + where.text, where.values);

    const Sql counted = countedThroughLog(stamps, operatorName, match);
    if (!operatorName.isEmpty())
        return {rows, Sql(QStringLiteral("select count(*) as n") + counted.text, counted.values)};
    Sql count = span;
    count.append(QStringLiteral("select case when (select n from span) = (select hi - lo + 1 from span)"
                                " then (select count(*) from log_检索 where ")
                     + match.text
                     + QStringLiteral(" and rowid between (select lo from span) and (select hi from span))"
                                      " else (select count(*)")
                     + counted.text + QStringLiteral(") end as n"),
                 match.values);
    count.values += counted.values;
    return {rows, count};
}

} // namespace

Sql logSearchQuery(const QDate& from, const QDate& to, const QString& operatorName,
                   const QString& content)
{
    Sql statement(QStringLiteral("select * from log where "));
    const Sql where = conditions({}, QStringLiteral("time"), stampsOf(from, to), operatorName, content);
    return statement.append(where.text, where.values);
}

Listing logSearchBy(Database& db, LogRoad road, const QDate& from, const QDate& to,
                    const QString& operatorName, const QString& content)
{
    const QVariantList stamps = stampsOf(from, to);
    const std::optional<Sql> match = road == LogRoad::ContentIndex ? indexMatch(content) : std::nullopt;
    if (road == LogRoad::TimeIndex || (road == LogRoad::ContentIndex && content.isEmpty()))
        return {logSearchQuery(from, to, operatorName, content)};
    if (!match) {
        // Every row, newest first, so a page stops at its last row: through the time index
        // every row between the bounds would be read and sorted first.
        Sql statement(QStringLiteral("select * from log where "));
        const Sql where = conditions({}, QStringLiteral("+time"), stamps, operatorName, content);
        return {statement.append(where.text, where.values)};
    }
    makeTermsTable(db);
    if (!holdsEveryRow(db, stamps))
        return spanSearch(db, stamps, *match, operatorName, content);

    // The index's rows in id order, each read from the log and tested there: a page reads
    // its own rows and stops. The like stays the final test of the rows listed.
    Sql rows(QStringLiteral("select log_检索.rowid as id, log.name, log.txt, log.time"
                            " from log_检索 cross join log on log.id = log_检索.rowid where "));
    rows.append(match->text, match->values);
    const Sql where = conditions(QStringLiteral("log."), QStringLiteral("log.time"), stamps, operatorName, content);
    rows.append(QStringLiteral(" and ") + where.text, where.values);

    // The index matches exactly the rows the like finds: with no other condition than bounds
    // that hold every row, the index alone counts them.
    const Sql counted = countedThroughLog(stamps, operatorName, *match);
    if (!operatorName.isEmpty())
        return {rows, Sql(QStringLiteral("select count(*) as n") + counted.text, counted.values)};
    Sql count(QStringLiteral("select case when (select min(time) from log) >= ? and (select max(time) from log) <= ?"
                             " then (select count(*) from log_检索 where ")
                  + match->text + QStringLiteral(") else (select count(*)") + counted.text + QStringLiteral(") end as n"),
              stamps);
    count.values += match->values;
    count.values += counted.values;
    return {rows, count};
}

Listing logSearch(Database& db, const QDate& from, const QDate& to, const QString& operatorName,
                  const QString& content)
{
    LogRoad road = LogRoad::ContentIndex;
    if (content.isEmpty() || rowsBetween(db, stampsOf(from, to)) <= ShortSpan)
        road = LogRoad::TimeIndex;
    else if (!indexMatch(content) || !indexReadsLess(db, content))
        road = LogRoad::EveryRow;
    return logSearchBy(db, road, from, to, operatorName, content);
}

Sql logOperatorNamesQuery()
{
    // The distinct names in order, as "select name from log group by name" gives them, but
    // found by stepping from one name to the next through the name index: a log of millions
    // of rows holds only a handful of operators.
    return Sql(QStringLiteral(
        "with recursive operators(name) as ("
        " select min(name) from log"
        " union all"
        " select (select min(name) from log where name > operators.name) from operators"
        "  where operators.name is not null)"
        " select name from operators where name is not null"));
}

Sql logPurgeStatement(const QDate& limit)
{
    // Stamps have whole seconds: the last second before the local midnight is the bound.
    return Sql(QStringLiteral("delete from log where time <= ?"),
               {text::utcStamp(QDateTime(limit, QTime(0, 0)).addSecs(-1))});
}

} // namespace data
