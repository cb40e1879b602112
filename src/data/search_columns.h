#pragma once
// The columns a list may be searched by, each under the caption the operator chooses it by in
// a combo. The column name of a search always comes from this list: a caption that is not in
// it (typed into the combo, say) matches no column, and the search lists nothing.

#include "data/sql.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace data {

class SearchColumns {
public:
    struct Entry {
        QString caption;
        QString column;
    };

    explicit SearchColumns(QList<Entry> entries);
    // Columns chosen under their own names.
    static SearchColumns named(const QStringList& columns);

    QStringList captions() const;
    std::optional<QString> columnFor(const QString& caption) const;
    // The column holding the text (containsText), or a condition no row meets when the
    // caption names no column of the list.
    Sql contains(const QString& caption, const QString& text) const;

private:
    QList<Entry> entries_;
};

} // namespace data
