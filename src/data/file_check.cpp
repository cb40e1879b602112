#include "data/file_check.h"

#include "data/schema_upgrade.h"

#include <QStringList>

#include <sqlite3.h>

#include <map>
#include <mutex>

namespace data {
namespace {

// SQLite folds the case of ASCII letters only.
QChar asciiLower(QChar c)
{
    return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + ('a' - 'A')) : c;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

// Punctuation a blank beside says nothing to SQLite.
bool isPunctuation(QChar c)
{
    return c == u'(' || c == u')' || c == u',' || c == u';';
}

// Every row of a query, each row's columns joined by a unit separator; false when it cannot
// be prepared or fails while stepping, so that a damaged page never reads as a shorter answer.
bool readRows(sqlite3* handle, const char* sql, QStringList& out, bool normalize = false)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList columns;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            const QString value = QString::fromUtf8(text ? text : "");
            columns << (normalize ? normalizedSql(value) : value);
        }
        out << columns.join(QChar(0x1f));
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

// Every entry of a database's schema as the comparison sees it, sorted; false when the schema
// cannot be read. Every page of the schema is read, its root page numbers among them.
bool readSchema(sqlite3* handle, QStringList& entries)
{
    QStringList rootPages;
    if (!readRows(handle, "select rootpage from sqlite_master", rootPages)
        || !readRows(handle, "select type, name, tbl_name, sql from sqlite_master", entries, true))
        return false;
    entries.sort();
    return true;
}

// The schema a shape's scripts make in an empty database; empty when they fail.
QStringList schemaMadeBy(const QList<const char*>& scripts)
{
    sqlite3* memory = nullptr;
    QStringList entries;
    if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        bool made = true;
        for (const char* script : scripts)
            made = made && sqlite3_exec(memory, script, nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!made || !readSchema(memory, entries))
            entries.clear();
    }
    sqlite3_close(memory);
    return entries;
}

// The schemas a file of `version` may hold, made once per run from the program's own scripts.
QList<QStringList> schemasOf(int version)
{
    static std::mutex guard;
    static std::map<int, QList<QStringList>> made;
    const std::lock_guard lock(guard);
    auto found = made.find(version);
    if (found == made.end()) {
        QList<QStringList> schemas;
        for (const QList<const char*>& shape : knownShapes(version)) {
            if (QStringList schema = schemaMadeBy(shape); !schema.isEmpty())
                schemas << schema;
        }
        found = made.emplace(version, schemas).first;
    }
    return found->second;
}

} // namespace

QString normalizedSql(const QString& sql)
{
    QString out;
    out.reserve(sql.size());
    bool blank = false; // a blank (or a comment) is pending
    const auto put = [&](QChar c) {
        if (blank && !out.isEmpty() && !isPunctuation(out.back()) && !isPunctuation(c))
            out += u' ';
        blank = false;
        out += c;
    };
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        if (isBlank(c)) {
            blank = true;
        } else if (c == u'-' && next == u'-') {
            while (i < sql.size() && sql[i] != u'\n')
                ++i;
            blank = true;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 1;
            blank = true;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            // A literal or quoted name, to its closing quote (a doubled quote stays inside):
            // kept as written, but for the case of a name's letters.
            const QChar close = c == u'[' ? QChar(u']') : c;
            put(c);
            for (++i; i < sql.size(); ++i) {
                out += c == u'\'' ? sql[i] : asciiLower(sql[i]);
                if (sql[i] == close) {
                    if (close != u']' && i + 1 < sql.size() && sql[i + 1] == close)
                        out += sql[++i];
                    else
                        break;
                }
            }
        } else {
            put(asciiLower(c));
        }
    }
    return out;
}

FileCheck checkSchema(sqlite3* handle)
{
    QStringList entries;
    QStringList version;
    if (!handle || !readSchema(handle, entries) || !readRows(handle, "pragma user_version", version)
        || version.size() != 1)
        return handle && sqlite3_errcode(handle) == SQLITE_NOTADB ? FileCheck::NotADatabase : FileCheck::Damaged;
    if (entries.isEmpty())
        return FileCheck::NotADatabase;
    const int fileVersion = version.first().toInt();
    if (fileVersion > currentSchemaVersion())
        return FileCheck::NewerVersion;
    return schemasOf(fileVersion).contains(entries) ? FileCheck::Sound : FileCheck::OtherSchema;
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
    const bool read = readRows(handle, "pragma quick_check", findings);
    sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    return read && findings == QStringList{QStringLiteral("ok")};
}

} // namespace data
