#pragma once
// A statement: SQL text with `?` placeholders and the values bound to them, in order, and
// `:name` placeholders with the values bound to those names, for statements with more values
// than can be kept in order by eye. Values never enter the text, so a quote in a typed value
// is stored and found as typed.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

namespace data {

struct Sql {
    QString text;
    QVariantList values;
    QVariantMap named; // by ":name", each bound wherever the text names it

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
    // Appends a statement's text and every value it binds.
    Sql& append(const Sql& piece)
    {
        text += piece.text;
        values += piece.values;
        named.insert(piece.named);
        return *this;
    }
    Sql& bind(const QString& name, const QVariant& value)
    {
        named.insert(name, value);
        return *this;
    }
    bool operator==(const Sql&) const = default;
};

// A change: statements run in order inside one transaction.
using Script = std::vector<Sql>;

} // namespace data
