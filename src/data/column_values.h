#pragma once
// Statements writing a row's columns with each value bound to its column's name: a column and
// its value stay together, where a long list of `?` must be kept in the columns' order by eye.

#include "data/record_id.h"
#include "data/sql.h"

#include <QList>

namespace data {

struct ColumnValue {
    QString column;
    QVariant value;
};
using ColumnValues = QList<ColumnValue>;

// "insert into <table>(c1,...,cn) values (:c1,...,:cn)"; `set` adds columns written by
// SQL of their own, such as the time of the insert.
Sql insertRow(const QString& table, const ColumnValues& values, const QList<std::pair<QString, QString>>& set = {});

// "update <table> set c1=:c1,...,cn=:cn where <where>".
Sql updateRow(const QString& table, const ColumnValues& values, const Sql& where);
// The same for the one row of that id.
Sql updateRow(const QString& table, const ColumnValues& values, RecordId id);

// "delete from <table> where id=?".
Sql deleteRow(const QString& table, RecordId id);

} // namespace data
