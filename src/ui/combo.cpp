#include "ui/combo.h"

#include "data/category.h"

#include <QLineEdit>

namespace ui {

void addItemWithValue(QComboBox* combo, const QString& text, int value)
{
    combo->addItem(text, value);
}

int currentValue(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

QString currentValueText(const QComboBox* combo)
{
    return QString::number(currentValue(combo));
}

bool chooseByValue(QComboBox* combo, int value)
{
    const int index = combo->findData(value);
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
    return combo->isEditable() ? combo->currentText()
                               : (combo->currentIndex() < 0 ? QString() : combo->currentText());
}

void chooseNone(QComboBox* combo)
{
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
}

void fillCategoryCombo(data::Database& db, QComboBox* combo, int groupId, bool chooseFirst)
{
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
