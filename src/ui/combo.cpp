/*
 * Stores row ids as qlonglong item data and reads them back the same way, so an item's id and a
 * lookup by id use one variant type. The category fill clears and refills a combo, keeping an
 * editable combo's typed text when no item ends up chosen.
 */
#include "ui/combo.h"

#include "data/category.h"

#include <QLineEdit>

namespace ui {

void addItemWithValue(QComboBox* combo, const QString& text, data::RecordId value)
{
    combo->addItem(text, QVariant::fromValue<qlonglong>(value));
}

data::RecordId currentValue(const QComboBox* combo)
{
    // An index below zero (nothing chosen, or an empty combo) gives 0 instead of reading the data
    // of no item.
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toLongLong();
}

bool chooseByValue(QComboBox* combo, data::RecordId value)
{
    const int index = combo->findData(QVariant::fromValue<qlonglong>(value));
    if (index >= 0)
        combo->setCurrentIndex(index);
    return index >= 0;
}

void chooseByText(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

QString editText(const QComboBox* combo)
{
    // A non-editable combo with no item chosen yields the empty text rather than whatever
    // currentText holds.
    return combo->isEditable() ? combo->currentText()
                               : (combo->currentIndex() < 0 ? QString() : combo->currentText());
}

void chooseNone(QComboBox* combo)
{
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
}

void fillCategoryCombo(data::Database& db, QComboBox* combo, data::RecordId groupId, bool chooseFirst)
{
    // Read before clear() so the typed text can be put back when no item is chosen afterwards.
    const QString typed = combo->isEditable() ? combo->currentText() : QString();
    combo->clear();
    for (const data::CategoryEntry& entry : data::categoryEntries(db, groupId))
        addItemWithValue(combo, entry.name, entry.id);
    if (chooseFirst && combo->count() > 0) {
        combo->setCurrentIndex(0);
    } else {
        combo->setCurrentIndex(-1);
        // Emptying the items keeps what was typed.
        if (combo->isEditable())
            combo->setEditText(typed);
    }
}

} // namespace ui
