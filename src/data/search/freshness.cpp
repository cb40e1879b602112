/*
 * Builds the SQL that records the database's state as a search is planned and tests it later. A
 * planning query selects `plannedStateColumns()` beside its own columns, `readFrom` turns that row
 * into a `PlannedState`, and `unchanged()` binds both values into a condition that a later
 * statement evaluates.
 */
#include "data/search/freshness.h"

#include "data/recordset.h"

namespace data {
namespace {

const QString DataVersion = QStringLiteral("(select data_version from pragma_data_version)");

QVariant integer(const RecordSet& set, const QString& column)
{
    bool ok = false;
    const qint64 value = set.read(1, column).toLongLong(&ok);
    // A value that does not convert, such as a null column or no row, gives a null QVariant. The
    // comparison in `unchanged()` is then null, and coalesce makes it 0, so the state counts as
    // changed.
    return ok ? QVariant(value) : QVariant();
}

} // namespace

QString plannedStateColumns()
{
    return QStringLiteral("total_changes() as changes, ") + DataVersion + QStringLiteral(" as version");
}

PlannedState PlannedState::readFrom(const RecordSet& planned)
{
    return {integer(planned, QStringLiteral("changes")), integer(planned, QStringLiteral("version"))};
}

Sql PlannedState::unchanged() const
{
    return Sql(QStringLiteral("coalesce(total_changes() = :changes and ") + DataVersion + QStringLiteral(" = :version, 0)"))
        .bind(QStringLiteral(":changes"), changes)
        .bind(QStringLiteral(":version"), version);
}

} // namespace data
