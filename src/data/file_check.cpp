#include "data/file_check.h"

#include <QSet>
#include <QString>

#include <sqlite3.h>

namespace data {
namespace {

// The tables every database of this program holds.
const char* const ProgramTables[] = {"admin", "log", "类型", "quanxian", "会员", "供应商",
                                     "商品列表", "库存", "销售单", "销售明细", "pay", "物流"};

// The first column of every row of a query; false when it cannot be prepared or fails while
// stepping, so that a damaged page never reads as a shorter answer.
bool readColumn(sqlite3* handle, const char* sql, QStringList& out)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        out << QString::fromUtf8(text ? text : "");
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

} // namespace

bool holdsProgramSchema(sqlite3* handle)
{
    // Every row and column of the schema, so that each of its pages is read once.
    QStringList tables;
    if (!handle
        || !readColumn(handle,
                       "select case when type='table' then lower(name) end, tbl_name, rootpage, "
                       "sql from sqlite_master",
                       tables))
        return false;
    const QSet<QString> present(tables.cbegin(), tables.cend());
    for (const char* table : ProgramTables) {
        if (!present.contains(QString::fromUtf8(table).toLower()))
            return false;
    }
    return true;
}

bool passesQuickCheck(sqlite3* handle, const Progress& checking)
{
    if (!handle)
        return false;
    const auto tell = [](void* observer) {
        (*static_cast<const Progress*>(observer))(0, 0);
        return 0;
    };
    if (checking)
        sqlite3_progress_handler(handle, 100000, tell, const_cast<Progress*>(&checking));
    QStringList findings;
    const bool read = readColumn(handle, "pragma quick_check", findings);
    sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    return read && findings == QStringList{QStringLiteral("ok")};
}

} // namespace data
