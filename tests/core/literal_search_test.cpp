// Every search box finds what was typed, literally: `%`, `_` and `\` are characters to find.

#include "support/database_fixture.h"

#include "data/contains_text.h"
#include "data/goods_queries.h"
#include "data/ledger_queries.h"
#include "data/log_queries.h"
#include "data/member_queries.h"
#include "data/picker_queries.h"
#include "data/sale_line_queries.h"
#include "data/search/log_search.h"
#include "data/search/sale_line_search.h"
#include "data/sales_list_queries.h"
#include "data/stock_queries.h"
#include "data/supplier_queries.h"

#include <QDate>
#include <functional>

using namespace testing_support;

namespace {

// The texts stored in the searched column, each once; a wildcard taken as such would find
// its look-alike too.
const QStringList Stored = {QStringLiteral("50%"), QStringLiteral("500"), QStringLiteral("a_b"),
                            QStringLiteral("axb"), QStringLiteral("c\\d"), QStringLiteral("cxd"),
                            QStringLiteral("A_B 大写")};

// One searched column: `insert` stores a single text in it, `column` names it among the query's
// result columns, and `query` builds the search under test from the typed text.
struct Search {
    const char* what;
    const char* insert;  // stores one text, bound to its one `?`
    const char* column;  // the column of the search's rows that holds it
    std::function<data::Sql(data::Database&, const QString&)> query;
};

// The ledger rows are inserted with this same date, and the ledger searches use it as both bounds,
// so every stored ledger row lies inside the searched days.
const QString Day = QStringLiteral("2026-03-04");

// Each search puts the typed text into one of its arguments and leaves the others empty. In "goods
// by name and code" every row stores code '0' and the code searched is '0', so only the name
// condition can drop a row.
const Search Searches[] = {
    {"members by name", "insert into 会员(name) values (?)", "name",
     [](data::Database&, const QString& t) { return data::memberSearchQuery(t, {}, {}); }},
    {"members by ID card", "insert into 会员(身份证) values (?)", "身份证",
     [](data::Database&, const QString& t) { return data::memberSearchQuery({}, t, {}); }},
    {"members by card", "insert into 会员(会员卡号) values (?)", "会员卡号",
     [](data::Database&, const QString& t) { return data::memberSearchQuery({}, {}, t); }},
    {"suppliers by name", "insert into 供应商(name) values (?)", "name",
     [](data::Database&, const QString& t) { return data::supplierSearchQuery(t, {}); }},
    {"suppliers by account", "insert into 供应商(银行账户) values (?)", "银行账户",
     [](data::Database&, const QString& t) { return data::supplierSearchQuery({}, t); }},
    {"goods by name", "insert into 商品列表(name) values (?)", "name",
     [](data::Database&, const QString& t) { return data::goodsSearchQuery(t, {}, {}); }},
    {"goods by code", "insert into 商品列表(条形码) values (?)", "条形码",
     [](data::Database&, const QString& t) { return data::goodsSearchQuery({}, t, {}); }},
    {"goods by name and code", "insert into 商品列表(name,条形码) values (?,'0')", "name",
     [](data::Database&, const QString& t) { return data::goodsSearchQuery(t, QStringLiteral("0"), {}); }},
    {"goods choice of the stock-in", "insert into 商品列表(name) values (?)", "name",
     [](data::Database&, const QString& t) { return data::goodsChoiceQuery(t); }},
    {"member picker", "insert into 会员(name) values (?)", "name",
     [](data::Database&, const QString& t) { return data::pickerSearchQuery(data::PickerKind::Member, QStringLiteral("名称"), t, true); }},
    {"goods picker", "insert into 商品列表(条形码) values (?)", "条形码",
     [](data::Database&, const QString& t) { return data::pickerSearchQuery(data::PickerKind::Goods, QStringLiteral("条形码"), t, true); }},
    {"sales list", "insert into 销售单(单号,备注) values ('YH-1',?)", "备注",
     [](data::Database&, const QString& t) {
         // The sales-list search narrows the list's start query by the 备注 column, which is where
         // the insert stores the text.
         return data::salesListSearchQuery(data::salesListStartQuery(), QStringLiteral("备注"), t);
     }},
    {"sale lines", "insert into 销售明细(单号) values (?)", "单号",
     [](data::Database& db, const QString& t) { return data::saleLineSearch(db, QStringLiteral("单号"), t).rows; }},
    {"ledger by name", "insert into pay(名称,时间,类型,付款方式) values (?,'2026-03-04','收款',25)", "名称",
     [](data::Database&, const QString& t) {
         // The typed text is the second field, and both date bounds are Day, the date stored with
         // each row.
         return data::ledgerSearchQuery({QStringLiteral("名称"), t, {}, {}, Day, Day});
     }},
    {"ledger by type", "insert into pay(类型,时间,付款方式) values (?,'2026-03-04',25)", "类型",
     [](data::Database&, const QString& t) {
         // Here the typed text fills the third field rather than the second. The stored texts sit
         // in 类型, which is the column read back.
         return data::ledgerSearchQuery({QStringLiteral("名称"), {}, t, {}, Day, Day});
     }},
    {"ledger of a day", "insert into pay(名称,时间,付款方式) values (?,'2026-03-04',25)", "名称",
     [](data::Database&, const QString& t) { return data::ledgerUnpagedQuery(QStringLiteral("名称"), t, Day); }},
    {"log", "insert into log(name,txt,time) values ('管理员',?,'2026-03-04 02:00:00')", "txt",
     [](data::Database&, const QString& t) { return data::logSearchQuery(QDate(2026, 3, 1), QDate(2026, 3, 31), {}, t); }},
};

class LiteralSearchTest : public DatabaseTest {
protected:
    // Wraps the query as `select <column> from (<query>)` and keeps only first cells that are
    // among Stored. It then sorts them, so the check ignores the query's own order. For example,
    // typing "_" gives "A_B 大写" and "a_b" but not "axb". Sorting puts "A_B 大写" first, because 'A'
    // sorts before 'a'.
    QStringList found(const Search& search, const QString& typed)
    {
        const data::Sql query = search.query(context.db, typed);
        QStringList out;
        for (const QStringList& row : rows(data::Sql(QStringLiteral("select ") + QString::fromUtf8(search.column)
                                                     + QStringLiteral(" from ("))
                                               .append(query)
                                               .append(QStringLiteral(")"))))
            if (Stored.contains(row.first()))
                out << row.first();
        out.sort();
        return out;
    }
};

TEST_F(LiteralSearchTest, EverySearchFindsPercentUnderscoreAndBackslashAsTyped)
{
    struct Typed {
        QString text;
        QStringList expected; // sorted
    };
    // A typed "%" must find only "50%", not "500" as well. "0" still finds both, which shows the
    // search remains a substring match. "%_\\" finds nothing, because no stored text holds those
    // three characters in a row.
    const Typed typed[] = {
        {QStringLiteral("%"), {QStringLiteral("50%")}},
        {QStringLiteral("50%"), {QStringLiteral("50%")}},
        {QStringLiteral("_"), {QStringLiteral("A_B 大写"), QStringLiteral("a_b")}},
        {QStringLiteral("a_b"), {QStringLiteral("A_B 大写"), QStringLiteral("a_b")}}, // like ignores ASCII case
        {QStringLiteral("\\"), {QStringLiteral("c\\d")}},
        {QStringLiteral("c\\d"), {QStringLiteral("c\\d")}},
        {QStringLiteral("0"), {QStringLiteral("50%"), QStringLiteral("500")}}, // still anywhere in the text
        {QStringLiteral("%_\\"), {}},
    };
    for (const Search& search : Searches) {
        SCOPED_TRACE(search.what);
        // Several searches share one table. Without emptying every table first, each stored text
        // would be inserted again and found twice, so `found` would not equal the expected list.
        for (const char* table : {"会员", "供应商", "商品列表", "销售单", "销售明细", "pay", "log"})
            exec(QStringLiteral("delete from ") + QString::fromUtf8(table));
        // Each stored text is inserted once through the search's own statement, with the text
        // bound to its single `?`.
        for (const QString& text : Stored)
            ASSERT_TRUE(context.db.execute(data::Sql(QString::fromUtf8(search.insert), {text})))
                << context.db.lastErrorMessage().toStdString();
        // Every typed text is checked against the same seven stored rows, one search at a time.
        for (const Typed& t : typed)
            EXPECT_EQ(found(search, t.text), t.expected) << "typed " << t.text.toStdString();
    }
}

// The column name goes into the condition text, while the typed text is only bound through `?`. It
// is wrapped in `%` on both sides, and backslash is declared as the escape character.
TEST(ContainsText, EscapesEveryWildcardAndItsEscapeInTheBoundValue)
{
    const data::Sql condition = data::containsText(QStringLiteral("name"), QStringLiteral("5%_\\x"));
    EXPECT_EQ(condition.text, QStringLiteral("name like '%' || ? || '%' escape '\\'"));
    // Each `%`, `_` and `\` gets a backslash in front. So 5%_\x becomes 5\%\_\\x, which the C++
    // literal writes with doubled backslashes.
    EXPECT_EQ(condition.values, QVariantList{QStringLiteral("5\\%\\_\\\\x")});
}

} // namespace
