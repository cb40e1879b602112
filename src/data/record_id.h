#pragma once
// A row's id as every layer passes it: the INTEGER PRIMARY KEY the database gave the row, read
// from the row (a list row's key, a combo item's value, a query's id column), never from what a
// cell shows. 0 names no row: no member, no warehouse, no bill chosen.

#include <QtGlobal>

namespace data {

using RecordId = qint64;

} // namespace data
