#include "data/search/sale_line_search.h"

#include "data/contains_text.h"
#include "data/database.h"
#include "data/digit_count.h"
#include "data/program_fault.h"
#include "data/sale_line_queries.h"
#include "data/search/freshness.h"
#include "data/search/road_table.h"
#include "data/search/text_index.h"

#include <limits>

namespace data {

const SearchColumns& saleLineSearchColumns()
{
    static const SearchColumns columns = SearchColumns::named(
        {QStringLiteral("id"), QStringLiteral("单号"), QStringLiteral("会员名称"), QStringLiteral("商品名称")});
    return columns;
}

namespace {

const QString TextIndexTable = QStringLiteral("销售明细_检索");

// Up to this many lines are read through the index on their member or goods and put in order;
// more are found by reading the lines in the list's order, where a page's rows come soon.
constexpr int SortedLinesAtMost = 5000;

// The table a name column of the view is looked up in, the line's column holding its id, and
// the table keeping the number of lines of each id (db/sale_line_counts.sql).
struct NameLookup {
    QString table;
    QString lineColumn;
    QString lineCounts;
};

std::optional<NameLookup> nameLookup(const std::optional<QString>& column)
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
    Sql names(QStringLiteral(" in (select id from ") + lookup.table + QStringLiteral(" where "));
    return names.append(containsText(QStringLiteral("name"), text)).append(QStringLiteral(")"));
}

// The column holding the text, narrowed by the full-text index where it serves the text: the
// index finds the lines holding it without reading every line, and the column's like then
// decides, so the rows are the like's own. The index's columns bear the view's names.
Sql holdingCondition(const QString& column, const QString& text)
{
    Sql condition;
    if (const std::optional<QString> indexed = saleLineSearchColumns().columnFor(column))
        if (const std::optional<Sql> narrowed = searchIndexNarrowing(TextIndexTable, *indexed, text))
            condition.append(*narrowed).append(QStringLiteral(" and "));
    return condition.append(saleLineSearchColumns().contains(column, text));
}

Sql linesWhere(const Sql& condition)
{
    Sql query = saleLineStartQuery();
    return query.append(QStringLiteral(" where ")).append(condition);
}

// Everything one search learns as it chooses its road, each read at most once.
struct LinePlan {
    LinePlan(Database& db, const QString& caption, const QString& text)
        : db(db), text(text), column(saleLineSearchColumns().columnFor(caption)), names(nameLookup(column)),
          served(searchIndexServes(text)) {}

    Database& db;
    const QString text;
    const std::optional<QString> column; // the view's column, where the combo offers it
    const std::optional<NameLookup> names;
    const bool served;

    bool isColumn(const char16_t* name) const { return column == QString::fromUtf16(name); }

    // The lines of the matching names, up to one past the most that are sorted.
    qint64 namedLines()
    {
        if (!namedLines_) {
            const Sql holding = namesHolding(*names, text);
            Sql capped(QStringLiteral("select 1 from 销售明细 where ") + names->lineColumn);
            capped.append(holding).append(QStringLiteral(" limit ?"), {SortedLinesAtMost + 1});
            namedLines_ = db.countRows(capped);
        }
        return *namedLines_;
    }

    // The lowest and the highest line id, where every id between them is taken (lines are
    // never deleted by the program) and both can be worked with, with the state of the
    // database they were read in.
    struct IdRun {
        qint64 lowest;
        qint64 highest;
        PlannedState planned;
    };
    const std::optional<IdRun>& idRun()
    {
        if (!idRun_) {
            const RecordSet read = db.query(Sql(QStringLiteral(
                "select (select min(id) from 销售明细) as lowest, (select max(id) from 销售明细) as highest,"
                " (select count(*) from 销售明细) as lines, ") + plannedStateColumns()));
            bool known = false;
            const qint64 lowest = read.read(1, QStringLiteral("lowest")).toLongLong(&known);
            const qint64 highest = read.read(1, QStringLiteral("highest")).toLongLong();
            const qint64 lines = read.read(1, QStringLiteral("lines")).toLongLong();
            idRun_ = known && lowest >= 0 && highest != std::numeric_limits<qint64>::max()
                             && lines == highest - lowest + 1
                         ? std::optional<IdRun>(IdRun{lowest, highest, PlannedState::readFrom(read)})
                         : std::nullopt;
        }
        return *idRun_;
    }

    // True when the full-text index serves the text and finds few lines holding it (in any
    // case: the like may take fewer).
    bool fewIndexed()
    {
        const std::optional<Sql> found = searchIndexRows(TextIndexTable, *column, text);
        if (!found)
            return false;
        Sql capped = *found;
        capped.append(QStringLiteral(" limit ?"), {SortedLinesAtMost + 1});
        return db.countRows(capped) <= SortedLinesAtMost;
    }

    // What was read, once.
    std::optional<qint64> namedLines_;
    std::optional<std::optional<IdRun>> idRun_;
};

// The lines whose member's (goods') name holds the text are the lines of the members (goods)
// whose names hold it: read from the names (a few hundred thousand at most) instead of looking
// up the name of every line, and counted by adding up the kept line counts of those names. A
// line whose member is gone has no name, and is in neither. Few lines: the index finds them all
// and they are sorted. Many: the unary + keeps the index out, so the lines are read in id order
// until a page is full.
Listing namesRoad(const LinePlan& plan, SaleLineRoad road)
{
    const Sql names = namesHolding(*plan.names, plan.text);
    Sql count(QStringLiteral("select coalesce(sum(n), 0) as n from ") + plan.names->lineCounts + QStringLiteral(" where ")
              + plan.names->lineColumn);
    count.append(names);
    Sql condition(road == SaleLineRoad::LinesOfManyNames ? QStringLiteral("+") + plan.names->lineColumn : plan.names->lineColumn);
    return {linesWhere(condition.append(names)), count, road};
}

// The lines whose column holds the text, by the like alone (read in the list's order), counted
// by `countFrom` followed by the same like.
Listing likeRoad(const QString& column, const QString& text, const QString& countFrom, SaleLineRoad road)
{
    const Sql holds = containsText(column, text);
    return {linesWhere(holds), Sql(countFrom).append(holds), road};
}

Listing idLikeRoad(const QString& text)
{
    return likeRoad(QStringLiteral("id"), text,
                    QStringLiteral("select count(*) as n from 销售明细 indexed by 销售明细_商品id where "), SaleLineRoad::IdLike);
}

// The digits of a line's id, counted in the smallest index that holds every line's id rather
// than in the lines themselves; or, while the database is as it was when the search found the
// ids between the lowest and the highest all taken, worked out from the two.
Listing idDigitsRoad(LinePlan& plan)
{
    const Listing byLike = idLikeRoad(plan.text);
    const LinePlan::IdRun& run = *plan.idRun();
    Sql count(QStringLiteral("select case when "));
    count.append(run.planned.unchanged());
    count.append(QStringLiteral(" then :digits else (")).append(byLike.count).append(QStringLiteral(") end as n"));
    count.bind(QStringLiteral(":digits"), numbersHoldingDigits(run.lowest, run.highest, plan.text));
    return {byLike.rows, count, SaleLineRoad::IdDigits};
}

// The lines whose bill number holds the text, read in the list's order, and counted by adding
// up the kept line counts of the bill numbers holding it (a million numbers at most where the
// lines are millions).
Listing billNumberRoad(const QString& text)
{
    return likeRoad(QStringLiteral("单号"), text,
                    QStringLiteral("select coalesce(sum(n), 0) as n from 销售明细_单号行数 where "), SaleLineRoad::BillNumberCounts);
}

const RoadRule<SaleLineRoad, LinePlan> LineRoads[] = {
    {SaleLineRoad::Nothing, [](LinePlan& p) { return !p.column; }},
    {SaleLineRoad::LinesOfFewNames, [](LinePlan& p) { return p.names && p.namedLines() <= SortedLinesAtMost; }},
    {SaleLineRoad::LinesOfManyNames, [](LinePlan& p) { return p.names.has_value(); }},
    {SaleLineRoad::IdDigits, [](LinePlan& p) { return p.isColumn(u"id") && !p.served && isDigitString(p.text) && p.idRun(); }},
    {SaleLineRoad::IdLike, [](LinePlan& p) { return p.isColumn(u"id") && !p.served; }},
    {SaleLineRoad::BillNumberCounts, [](LinePlan& p) { return p.isColumn(u"单号") && !p.fewIndexed(); }},
    {SaleLineRoad::TextIndex, [](LinePlan& p) { return p.served; }},
    {SaleLineRoad::Like, nullptr},
};

// The columns of 销售明细1 with the same values, each name looked up once per line by a join
// where the view looks up the goods once per column: a listing of hundreds of thousands of
// lines reads them in about half the time.
const QString JoinedLines = QStringLiteral(
    "select * from (select l.id, l.销售单id, l.单号, l.会员id, l.商品id, g.条形码 as 条形码, m.name as 会员名称, "
    "g.name as 商品名称, s.name as 规格, u.name as 单位, l.数量, l.单价, l.折扣率, l.折扣后单价, l.金额, l.状态, "
    "l.时间, l.备注 from 销售明细 l left join 会员 m on m.id = l.会员id left join 商品列表 g on g.id = l.商品id "
    "left join 类型 s on s.id = g.规格 left join 类型 u on u.id = g.单位)");

// Every line meeting the condition over 销售明细, in id order; the rows of a block of them read
// with their names.
Listing unpagedLines(const Sql& condition, SaleLineKeysRoad road)
{
    Sql keys(QStringLiteral("select id from 销售明细"));
    if (!condition.text.isEmpty())
        keys.append(QStringLiteral(" where ")).append(condition);
    keys.append(QStringLiteral(" order by id"));
    return keyedListing(keys, Sql(JoinedLines + QStringLiteral(" where id in (select value from json_each(?))")), road);
}

} // namespace

Listing saleLineSearch(Database& db, const QString& column, const QString& text)
{
    LinePlan plan(db, column, text);
    const SaleLineRoad road = chooseRoad<SaleLineRoad, LinePlan>(LineRoads, plan);
    switch (road) {
    case SaleLineRoad::LinesOfFewNames:
    case SaleLineRoad::LinesOfManyNames: return namesRoad(plan, road);
    case SaleLineRoad::IdDigits: return idDigitsRoad(plan);
    case SaleLineRoad::IdLike: return idLikeRoad(text);
    case SaleLineRoad::BillNumberCounts: return billNumberRoad(text);
    case SaleLineRoad::Nothing:
    case SaleLineRoad::TextIndex:
    case SaleLineRoad::Like: return {linesWhere(holdingCondition(column, text)), {}, road};
    }
    programFault(QStringLiteral("no sale-line road %1").arg(int(road)));
}

Listing saleLineUnpaged(const QString& column, const QString& text)
{
    if (const std::optional<NameLookup> lookup = nameLookup(saleLineSearchColumns().columnFor(column))) {
        // The lines of the matching names, found in the index on the line's member (goods).
        Sql condition(lookup->lineColumn);
        return unpagedLines(condition.append(namesHolding(*lookup, text)), SaleLineKeysRoad::OfNames);
    }
    // The other columns the combo offers (id, 单号) are the line's own.
    return unpagedLines(holdingCondition(column, text), SaleLineKeysRoad::OfColumn);
}

Listing saleLineUnpagedOpening(const std::optional<QString>& billNumber)
{
    return unpagedLines(billNumber ? Sql(QStringLiteral("单号=?"), {*billNumber}) : Sql(), SaleLineKeysRoad::OfBill);
}

} // namespace data
