#pragma once
// A statement: SQL text with `?` placeholders and the values bound to them, in order.
// Values never enter the text, so a quote in a typed value is stored and found as typed.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace data {

struct Sql {
    QString text;
    QVariantList values;
    // Not empty for a query whose rows are counted faster another way than by reading them:
    // the statement giving that number (one row, one column), with its values.
    QString countText;
    QVariantList countValues;

    Sql() = default;
    Sql(QString sqlText, QVariantList boundValues = {})
        : text(std::move(sqlText)), values(std::move(boundValues)) {}
    Sql(const char* sqlText) : text(QString::fromUtf8(sqlText)) {}

    // Appends a piece of text and the values its placeholders take. The rows may no longer be
    // those the count statement counts: it is dropped.
    Sql& append(const QString& piece, const QVariantList& pieceValues = {})
    {
        text += piece;
        values += pieceValues;
        countText.clear();
        countValues.clear();
        return *this;
    }
    bool operator==(const Sql&) const = default;
};

// A change: statements run in order inside one transaction.
using Script = std::vector<Sql>;

} // namespace data
