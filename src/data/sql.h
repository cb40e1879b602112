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

    Sql() = default;
    Sql(QString sqlText, QVariantList boundValues = {})
        : text(std::move(sqlText)), values(std::move(boundValues)) {}
    Sql(const char* sqlText) : text(QString::fromUtf8(sqlText)) {}

    // Appends a piece of text and the values its placeholders take.
    Sql& append(const QString& piece, const QVariantList& pieceValues = {})
    {
        text += piece;
        values += pieceValues;
        return *this;
    }
    bool operator==(const Sql&) const = default;
};

// A change: statements run in order inside one transaction.
using Script = std::vector<Sql>;

} // namespace data
