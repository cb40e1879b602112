#pragma once
// Combo boxes whose items carry a value, and the fill from the category dictionary.

#include "data/database.h"
#include "data/record_id.h"

#include <QComboBox>

namespace ui {

// An item naming a row by its id.
void addItemWithValue(QComboBox* combo, const QString& text, data::RecordId value);
// The id of the chosen item, 0 when none is chosen.
data::RecordId currentValue(const QComboBox* combo);
// Chooses the first item whose text is `text`; without one the choice stays as it was.
// Chooses the item holding the value; false (and nothing changed) when no item holds it.
bool chooseByValue(QComboBox* combo, data::RecordId value);
void chooseByText(QComboBox* combo, const QString& text);
// The text the combo shows: the chosen item's, or what was typed into an editable one.
QString editText(const QComboBox* combo);
// Chooses no item; an editable combo's text is emptied too.
void chooseNone(QComboBox* combo);

// Refills the combo with the entries of one category group (name as text, id as value) and
// chooses the first item or none.
void fillCategoryCombo(data::Database& db, QComboBox* combo, data::RecordId groupId, bool chooseFirst);

} // namespace ui
