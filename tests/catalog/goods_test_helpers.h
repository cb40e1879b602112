#pragma once
// What the goods and stock-in tests do alike on a list and its lookup combos.

#include "ui/multi_column_list.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QList>
#include <QStringList>

namespace testing_support {

// Picks the item showing `text` as the operator would, or none for an empty text.
inline void choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    ASSERT_TRUE(text.isEmpty() || index >= 0) << text.toStdString();
    combo->setCurrentIndex(text.isEmpty() ? -1 : index);
}

// The row showing `id` in column 1; 0, and a failure, when none does.
inline int rowOf(const ui::MultiColumnList* list, const QString& id)
{
    for (int r = 1; r <= list->rowCount(); ++r)
        if (list->cell(r, 1) == id)
            return r;
    ADD_FAILURE() << id.toStdString() << " is not listed";
    return 0;
}

// Column 1 of every listed row, top to bottom.
inline QStringList listedIdTexts(const ui::MultiColumnList* list)
{
    QStringList ids;
    for (int r = 1; r <= list->rowCount(); ++r)
        ids << list->cell(r, 1);
    return ids;
}

// A lookup combo's items, and none of them chosen.
inline void expectItemsNoneChosen(const QComboBox* combo, const QStringList& items)
{
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    EXPECT_EQ(shown, items) << combo->objectName().toStdString();
    EXPECT_EQ(combo->currentIndex(), -1) << combo->objectName().toStdString();
    EXPECT_EQ(combo->currentText(), QString()) << combo->objectName().toStdString();
}

} // namespace testing_support
