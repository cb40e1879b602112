#include "data/database.h"

#include "data/file_check.h"
#include "data/program_fault.h"

#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <bit>
#include <cctype>
#include <chrono>
#include <memory>

namespace data {
namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

int bindOne(sqlite3_stmt* statement, int index, const QVariant& v)
{
    if (v.isNull())
        return sqlite3_bind_null(statement, index);
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return sqlite3_bind_int64(statement, index, v.toLongLong());
    const QByteArray utf8 = v.toString().toUtf8();
    return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace

bool bindValues(sqlite3_stmt* statement, const Sql& sql)
{
    // A `?` takes the next value in order, a `:name` the value bound to that name; every value
    // is taken and every placeholder gets one.
    int positional = 0;
    int namedUsed = 0;
    for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i) {
        const char* name = sqlite3_bind_parameter_name(statement, i);
        const QVariant* value = nullptr;
        if (!name) {
            if (positional == sql.values.size())
                return false;
            value = &sql.values[positional++];
        } else {
            const auto found = sql.named.constFind(QString::fromUtf8(name));
            if (found == sql.named.constEnd())
                return false;
            value = &*found;
            ++namedUsed;
        }
        if (bindOne(statement, i, *value) != SQLITE_OK)
            return false;
    }
    return positional == sql.values.size() && namedUsed == sql.named.size();
}

Database::~Database()
{
    close();
}

bool Database::open(const QString& path, bool create)
{
    close();
    int flags = SQLITE_OPEN_READWRITE;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        remember(rc);
        sqlite3_close(handle);
        return false;
    }
    handle_ = handle;
    path_ = path;
    // A file the shop copies or moves must hold every committed change: keep the rollback
    // journal, and wait a little rather than fail when a second copy of the program holds it.
    sqlite3_extended_result_codes(handle_, 0);
    renewBusyWait();
    sqlite3_exec(handle_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    // Up to 128 MiB of pages kept in memory (taken only as pages are read): paging deep into a
    // list of a hundred thousand goods or a million bills reads the same pages again.
    sqlite3_exec(handle_, "PRAGMA cache_size=-131072", nullptr, nullptr, nullptr);
    remember(SQLITE_OK);
    return true;
}

void Database::close()
{
    if (handle_) {
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }
}

Database::FileState Database::checkFile()
{
    switch (handle_ ? checkSchema(handle_) : FileCheck::Missing) {
    case FileCheck::Sound:
        break;
    case FileCheck::OtherSchema:
        return FileState::OtherSchema;
    case FileCheck::NewerVersion:
        return FileState::NewerVersion;
    case FileCheck::Missing:
    case FileCheck::NotADatabase:
    case FileCheck::Damaged:
    case FileCheck::PendingWal:
        return FileState::Damaged;
    }
    if (sqlite3_db_readonly(handle_, "main") == 1)
        return FileState::ReadOnly;
    // SQLite makes its journal beside the file at the first change; where it cannot, every
    // change fails. A file made and removed at once asks the folder the same question.
    QTemporaryFile probe(QFileInfo(path_).absolutePath() + QStringLiteral("/.yanhe-probe-XXXXXX"));
    if (!probe.open())
        return FileState::ReadOnlyFolder;
    return FileState::Usable;
}

bool Database::isDamage(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_IOERR;
}

void Database::renewBusyWait()
{
    // Setting the handler again starts its count of tries from nothing.
    if (handle_)
        sqlite3_busy_handler(handle_, &Database::waitForTurn, this);
}

int Database::waitForTurn(void* database, int tries)
{
    auto* self = static_cast<Database*>(database);
    const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    if (tries == 0)
        self->busySince_ = now;
    if (now - self->busySince_ >= BusyWaitMillis)
        return 0;
    if (self->waitingObserver_ && now - self->waitingToldAt_ >= 50) {
        self->waitingToldAt_ = now;
        self->waitingObserver_();
    }
    // Try again every millisecond: a program that commits one small change after another
    // leaves the file free only for moments, which longer sleeps would keep missing.
    sqlite3_sleep(1);
    return 1;
}

qint64 Database::lastInsertId() const
{
    return handle_ ? sqlite3_last_insert_rowid(handle_) : 0;
}

void Database::remember(int code, int extended)
{
    lastCode_ = code & 0xff;
    lastExtendedCode_ = extended < 0 ? code : extended;
    lastMessage_ = handle_ && code != SQLITE_OK ? QString::fromUtf8(sqlite3_errmsg(handle_))
                                                 : QString::fromUtf8(sqlite3_errstr(code));
    if (handle_ && isDamage(lastCode_) && damageHandler_)
        damageHandler_();
}

void Database::rememberFailure()
{
    remember(sqlite3_errcode(handle_), sqlite3_extended_errcode(handle_));
}

bool Database::executeRaw(const char* text)
{
    if (!handle_) {
        remember(SQLITE_MISUSE);
        return false;
    }
    const int rc = sqlite3_exec(handle_, text, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        remember(rc);
    else
        rememberFailure();
    return rc == SQLITE_OK;
}

bool Database::execute(const Sql& statement)
{
    if (!handle_) {
        remember(SQLITE_MISUSE);
        return false;
    }
    const QByteArray text = statement.text.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &raw, &tail);
    StatementPtr prepared(raw);
    if (rc != SQLITE_OK) {
        rememberFailure();
        return false;
    }
    if (!prepared) { // only blanks or a comment: nothing to run
        remember(SQLITE_MISUSE);
        return false;
    }
    // One statement per Sql: a second statement in the text is refused, never run.
    for (const char* p = tail; p && *p; ++p) {
        if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';') {
            remember(SQLITE_ERROR);
            return false;
        }
    }
    if (!bindValues(prepared.get(), statement)) {
        remember(SQLITE_RANGE);
        return false;
    }
    do {
        rc = sqlite3_step(prepared.get());
    } while (rc == SQLITE_ROW);
    if (rc == SQLITE_DONE)
        remember(SQLITE_OK);
    else
        rememberFailure();
    return rc == SQLITE_DONE;
}

bool Database::execute(const Script& script)
{
    if (script.empty()) {
        remember(SQLITE_MISUSE);
        return false;
    }
    for (const Sql& statement : script) {
        if (!execute(statement))
            return false;
    }
    return true;
}

sqlite3_stmt* Database::prepareQuery(const Sql& statement)
{
    if (!handle_)
        return nullptr;
    const QByteArray text = statement.text.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &raw, nullptr);
    StatementPtr prepared(raw);
    if (rc != SQLITE_OK || !prepared || !bindValues(prepared.get(), statement)) {
        if (rc != SQLITE_OK)
            rememberFailure();
        else
            remember(SQLITE_RANGE);
        return nullptr;
    }
    return prepared.release();
}

RecordSet Database::query(const Sql& statement)
{
    const StatementPtr prepared(prepareQuery(statement));
    if (!prepared)
        return {};
    const int columnCount = sqlite3_column_count(prepared.get());
    QStringList columns;
    for (int c = 0; c < columnCount; ++c)
        columns << QString::fromUtf8(sqlite3_column_name(prepared.get(), c));
    std::vector<QStringList> rows;
    int step;
    while ((step = sqlite3_step(prepared.get())) == SQLITE_ROW) {
        QStringList row;
        row.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(prepared.get(), c));
            row << (value ? QString::fromUtf8(value, sqlite3_column_bytes(prepared.get(), c))
                          : QString());
        }
        rows.push_back(std::move(row));
    }
    if (step != SQLITE_DONE) {
        rememberFailure();
        return {};
    }
    remember(SQLITE_OK);
    return RecordSet(std::move(columns), std::move(rows));
}

bool Database::eachRow(const Sql& statement, const QStringList& columns,
                       const std::function<void(const RowTexts&)>& row)
{
    const StatementPtr prepared(prepareQuery(statement));
    if (!prepared)
        return false;
    QStringList names;
    for (int c = 0; c < sqlite3_column_count(prepared.get()); ++c)
        names << QString::fromUtf8(sqlite3_column_name(prepared.get(), c));
    std::vector<int> wanted;
    for (const QString& column : columns) {
        wanted.push_back(findColumn(names, column));
        // A column the statement does not give would read as empty cells, silently.
        if (wanted.back() < 0)
            programFault(QStringLiteral("the statement gives no column \"%1\", only %2: %3")
                             .arg(column, names.join(QStringLiteral(", ")), statement.text));
    }
    RowTexts texts(wanted.size());
    // SQLite writes each stored real out anew, and slowly; a listing holds the same prices and
    // amounts many times over, so each value's text is taken from SQLite once and kept.
    QHash<quint64, QByteArray> realTexts;
    constexpr qsizetype RealTextsAtMost = 1 << 16;
    auto text = [&](int c) -> QByteArrayView {
        sqlite3_stmt* s = prepared.get();
        if (sqlite3_column_type(s, c) == SQLITE_FLOAT) {
            const quint64 bits = std::bit_cast<quint64>(sqlite3_column_double(s, c));
            if (const auto kept = realTexts.constFind(bits); kept != realTexts.constEnd())
                return *kept;
            const QByteArrayView written(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
            if (realTexts.size() < RealTextsAtMost)
                realTexts.insert(bits, written.toByteArray());
            return written;
        }
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
        return value ? QByteArrayView(value, sqlite3_column_bytes(s, c)) : QByteArrayView();
    };
    int step;
    while ((step = sqlite3_step(prepared.get())) == SQLITE_ROW) {
        for (std::size_t i = 0; i < wanted.size(); ++i)
            texts[i] = wanted[i] < 0 ? QByteArrayView() : text(wanted[i]);
        row(texts);
    }
    if (step != SQLITE_DONE) {
        rememberFailure();
        return false;
    }
    remember(SQLITE_OK);
    return true;
}

qint64 Database::countRows(const Sql& statement)
{
    const RecordSet counted =
        query(Sql(QStringLiteral("select count(*) from (")).append(statement).append(QStringLiteral(")")));
    return counted.read(1, QStringLiteral("count(*)")).toLongLong();
}

} // namespace data
