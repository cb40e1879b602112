#include "data/sale_line_queries.h"

#include "data/contains_text.h"
#include "data/database.h"
#include "data/digit_count.h"
#include "data/keyed_listing.h"
#include "data/search_index.h"

#include <limits>

namespace data {

Sql saleLineStartQuery()
{
    return Sql(QStringLiteral("select * from 销售明细1"));
}

Sql saleLineBillQuery(const QString& billNumber)
{
    Sql query = saleLineStartQuery();
    query.append(QStringLiteral("  where  单号=?"), {billNumber});
    return query;
}

const SearchColumns& saleLineSearchColumns()
{
    static const SearchColumns columns = SearchColumns::named(
        {QStringLiteral("id"), QStringLiteral("单号"), QStringLiteral("会员名称"), QStringLiteral("商品名称")});
    return columns;
}

namespace {

// The table a name column of the view is looked up in, the line's column holding its id, and
// the table keeping the number of lines of each id (db/sale_line_counts.sql).
struct NameLookup {
    QString table;
    QString lineColumn;
    QString lineCounts;
};

std::optional<NameLookup> nameLookup(const QString& column)
{
    if (column == QStringLiteral("会员名称"))
        return NameLookup{QStringLiteral("会员"), QStringLiteral("会员id"), QStringLiteral("销售明细_会员行数")};
    if (column == QStringLiteral("商品名称"))
        return NameLookup{QStringLiteral("商品列表"), QStringLiteral("商品id"), QStringLiteral("销售明细_商品行数")};
    return std::nullopt;
}

// " in (select id from <table> where name holds the text)": the ids whose names hold it.
Sql namesHolding(const NameLookup& lookup, const QString& text)
{
    const Sql holds = containsText(QStringLiteral("name"), text);
    return Sql(QStringLiteral(" in (select id from ") + lookup.table + QStringLiteral(" where ") + holds.text + u')',
               holds.values);
}

// Up to this many lines are read through the index on their member or goods and put in order;
// more are found by reading the lines in the list's order, where a page's rows come soon.
constexpr int SortedLinesAtMost = 5000;

// The lines whose member's (goods') name holds the text are the lines of the members (goods)
// whose names hold it: read from the names (a few hundred thousand at most) instead of looking
// up the name of every line, and counted by adding up the kept line counts of those names. A
// line whose member is gone has no name, and is in neither.
Listing nameSearch(Database& db, const NameLookup& lookup, const QString& text)
{
    const Sql names = namesHolding(lookup, text);
    const QString counted = QStringLiteral("select coalesce(sum(n), 0) as n from ") + lookup.lineCounts
                            + QStringLiteral(" where ") + lookup.lineColumn + names.text;
    // Few lines: the index finds them all and they are sorted. Many: the unary + keeps the
    // index out, so the lines are read in id order until a page is full.
    const qint64 few = db.countRows(Sql(QStringLiteral("select 1 from 销售明细 where ") + lookup.lineColumn + names.text
                                            + QStringLiteral(" limit ?"),
                                        names.values + QVariantList{SortedLinesAtMost + 1}));
    Sql query = saleLineStartQuery();
    query.append(QStringLiteral(" where ") + (few > SortedLinesAtMost ? QStringLiteral("+") : QString())
                     + lookup.lineColumn + names.text,
                 names.values);
    return Listing{query, Sql(counted, names.values)};
}

// The lines whose column holds the text, by the like alone (read in the list's order), counted
// by `countFrom` followed by the same like.
Listing likeSearch(const QString& column, const QString& text, const QString& countFrom)
{
    const Sql holds = containsText(column, text);
    Sql query = saleLineStartQuery();
    query.append(QStringLiteral(" where ") + holds.text, holds.values);
    return Listing{query, Sql(countFrom + holds.text, holds.values)};
}

// The digits of a line's id, counted in the smallest index that holds every line's id rather
// than in the lines themselves; or, while the ids between the lowest and the highest now there
// are all taken (lines are never deleted by the program), worked out from the two, with the
// lines added below or above them since counted by the like. The statement checks at each
// count that the ids between them are still all taken, and counts by the like when not.
Listing idSearch(Database& db, const QString& text)
{
    const Listing byLike = likeSearch(QStringLiteral("id"), text,
                                      QStringLiteral("select count(*) as n from 销售明细 indexed by 销售明细_商品id where "));
    if (!isDigitString(text))
        return byLike;
    const RecordSet ends = db.query(Sql(QStringLiteral(
        "select (select min(id) from 销售明细) as lowest, (select max(id) from 销售明细) as highest")));
    bool known = false;
    const qint64 lowest = ends.read(1, QStringLiteral("lowest")).toLongLong(&known);
    const qint64 highest = ends.read(1, QStringLiteral("highest")).toLongLong();
    if (!known || lowest < 0 || highest == std::numeric_limits<qint64>::max())
        return byLike;
    const Sql holds = containsText(QStringLiteral("id"), text);
    const QString likeCount = QStringLiteral("(select count(*) from 销售明细 where id %1 ? and ") + holds.text + u')';
    Sql count(QStringLiteral("select case when (select count(*) from 销售明细) - (select count(*) from 销售明细 where id > ?)"
                             " - (select count(*) from 销售明细 where id < ?) = ? then ? + ")
                  + likeCount.arg(QStringLiteral(">")) + QStringLiteral(" + ") + likeCount.arg(QStringLiteral("<"))
                  + QStringLiteral(" else (") + byLike.count.text + QStringLiteral(") end as n"),
              {highest, lowest, highest - lowest + 1, numbersHoldingDigits(lowest, highest, text), highest});
    count.values += holds.values;
    count.values += QVariantList{lowest};
    count.values += holds.values;
    count.values += byLike.count.values;
    return Listing{byLike.rows, count};
}

// True when the full-text index serves the text and finds few lines holding it (in any case:
// the like may take fewer): those lines are then read through the index.
bool fewIndexed(Database& db, const QString& column, const QString& text)
{
    const std::optional<Sql> found = searchIndexRows(QStringLiteral("销售明细_检索"), column, text);
    return found
           && db.countRows(Sql(found->text + QStringLiteral(" limit ?"), found->values + QVariantList{SortedLinesAtMost + 1}))
                  <= SortedLinesAtMost;
}

// The lines whose bill number holds the text, read in the list's order, and counted by adding
// up the kept line counts of the bill numbers holding it (a million numbers at most where the
// lines are millions).
Listing billNumberSearch(const QString& text)
{
    return likeSearch(QStringLiteral("单号"), text,
                      QStringLiteral("select coalesce(sum(n), 0) as n from 销售明细_单号行数 where "));
}

// The column holding the text, narrowed by the full-text index where it serves the text: the
// index finds the lines holding it without reading every line, and the column's like then
// decides, so the rows are the like's own. The index's columns bear the view's names.
Sql holdingCondition(const QString& column, const QString& text)
{
    Sql condition;
    const std::optional<QString> indexed = saleLineSearchColumns().columnFor(column);
    if (indexed)
        if (const std::optional<Sql> narrowed = searchIndexNarrowing(QStringLiteral("销售明细_检索"), *indexed, text))
            condition.append(narrowed->text + QStringLiteral(" and "), narrowed->values);
    const Sql holds = saleLineSearchColumns().contains(column, text);
    condition.append(holds.text, holds.values);
    return condition;
}

// The columns of 销售明细1 with the same values, each name looked up once per line by a join
// where the view looks up the goods once per column: a listing of hundreds of thousands of
// lines reads them in about half the time.
const QString JoinedLines = QStringLiteral(
    "select * from (select l.id, l.销售单id, l.单号, l.会员id, l.商品id, g.条形码 as 条形码, m.name as 会员名称, "
    "g.name as 商品名称, s.name as 规格, u.name as 单位, l.数量, l.单价, l.折扣率, l.折扣后单价, l.金额, l.状态, "
    "l.时间, l.备注 from 销售明细 l left join 会员 m on m.id = l.会员id left join 商品列表 g on g.id = l.商品id "
    "left join 类型 s on s.id = g.规格 left join 类型 u on u.id = g.单位)");

} // namespace

Listing saleLineSearchQuery(Database& db, const QString& column, const QString& text)
{
    const std::optional<QString> indexed = saleLineSearchColumns().columnFor(column);
    if (indexed) {
        if (const std::optional<NameLookup> lookup = nameLookup(*indexed))
            return nameSearch(db, *lookup, text);
        if (*indexed == QStringLiteral("id") && !searchIndexServes(text))
            return idSearch(db, text);
        if (*indexed == QStringLiteral("单号") && !fewIndexed(db, *indexed, text))
            return billNumberSearch(text);
    }
    const Sql condition = holdingCondition(column, text);
    Sql query = saleLineStartQuery();
    query.append(QStringLiteral(" where ") + condition.text, condition.values);
    return query;
}

namespace {

// Every line meeting the condition over 销售明细, in id order; the rows of a block of them read
// with their names.
KeyedListing unpagedLines(const Sql& condition)
{
    Sql keys(QStringLiteral("select id from 销售明细"));
    if (!condition.text.isEmpty())
        keys.append(QStringLiteral(" where ") + condition.text, condition.values);
    keys.append(QStringLiteral(" order by id"));
    return KeyedListing{keys, Sql(JoinedLines + QStringLiteral(" where id in (select value from json_each(?))"))};
}

} // namespace

KeyedListing saleLineUnpaged(const QString& column, const QString& text)
{
    const std::optional<QString> indexed = saleLineSearchColumns().columnFor(column);
    if (const std::optional<NameLookup> lookup = indexed ? nameLookup(*indexed) : std::nullopt) {
        // The lines of the matching names, found in the index on the line's member (goods).
        const Sql names = namesHolding(*lookup, text);
        return unpagedLines(Sql(lookup->lineColumn + names.text, names.values));
    }
    // The other columns the combo offers (id, 单号) are the line's own.
    return unpagedLines(holdingCondition(column, text));
}

KeyedListing saleLineUnpagedOpening(const std::optional<QString>& billNumber)
{
    return unpagedLines(billNumber ? Sql(QStringLiteral("单号=?"), {*billNumber}) : Sql());
}

Sql saleLineReturnStatement(const QString& lineId)
{
    return Sql(QStringLiteral("update 销售明细 set 状态='1' where 状态='0'and id=?"), {lineId});
}

Sql saleLineUndoReturnStatement(const QString& lineId)
{
    return Sql(QStringLiteral("update 销售明细 set 状态='0' where  状态='1'and id=?"), {lineId});
}

} // namespace data
