#pragma once
// Whether the database changed since a search was planned: a change through this connection
// (total_changes()) or a commit by another (data_version). A search reads these as it plans,
// and a statement run later takes what was read then only while both are as they were.

#include "data/sql.h"

#include <QVariant>

namespace data {

class RecordSet;

// The two columns a planning statement reads beside its own: "changes" and "version".
QString plannedStateColumns();

struct PlannedState {
    QVariant changes; // null when not read: no later statement then counts as unchanged
    QVariant version;

    static PlannedState readFrom(const RecordSet& planned);
    // "coalesce(total_changes() = :changes and <data_version> = :version, 0)": 1 while the
    // database is as it was planned on, with the two values bound by name.
    Sql unchanged() const;
};

} // namespace data
