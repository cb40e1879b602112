// Combos filled from the dictionary: names with their ids.

#include "support/fixtures.h"

#include "ui/combo.h"

#include <QComboBox>

using namespace testing_support;

namespace {

using CategoryCombo = AppTest;

// The same combo is filled three times; each fill replaces the items before it, as the counts 4, 2
// and 0 show.
TEST_F(CategoryCombo, HoldsNamesWithIdsAndChoosesAsAsked)
{
    QComboBox combo;
    ui::fillCategoryCombo(context.db, &combo, 24, true);
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.currentText(), QStringLiteral("现金"));
    EXPECT_EQ(ui::currentValue(&combo), 25);

    ui::fillCategoryCombo(context.db, &combo, 13, false);
    EXPECT_EQ(combo.count(), 2);
    // An index of -1 means no item is current after this fill, so the edit text is empty too.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(ui::editText(&combo), QString());

    exec(QStringLiteral("insert into 类型(sid,name,备注) values (0,'空组','')"));
    // The new row's id is read back because the database assigns it on insert.
    const QString emptyGroup = scalar(QStringLiteral("select id from 类型 where name='空组'"));
    ui::fillCategoryCombo(context.db, &combo, emptyGroup.toInt(), true);
    EXPECT_EQ(combo.count(), 0);
}

} // namespace
