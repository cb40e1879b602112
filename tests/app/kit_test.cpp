// The control layer the windows share: numeric boxes, window loading, combos from the dictionary.

#include "support/fixtures.h"

#include "ui/combo.h"
#include "ui/numeric_filter.h"
#include "ui/window_loader.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace testing_support;

namespace {

class UiKitTest : public AppTest {};

TEST(NumericBox, TakesDigitsAndOnePointOnly)
{
    QLineEdit box;
    ui::makeNumeric(&box);
    box.show();
    typeInto(&box, QStringLiteral("12a.3.4-"));
    EXPECT_EQ(box.text(), QStringLiteral("12.34"));

    const struct {
        const char* text;
        bool wellFormed;
    } cases[] = {{"0", true}, {"12.5", true}, {".5", true}, {"5.", true}, {"", false},
                 {".", false}, {"1.2.3", false}, {"-1", false}, {" 1", false}, {"１", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ui::isWellFormedNumber(QString::fromUtf8(c.text)), c.wellFormed) << c.text;
}

class Probe : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
};

TEST(WindowLoader, ALoadedWindowIsBroughtForwardNotMadeTwice)
{
    int made = 0;
    auto make = [&] {
        ++made;
        return new Probe;
    };
    Probe* first = ui::loadBeside<Probe>(make);
    Probe* second = ui::loadBeside<Probe>(make);
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(ui::isLoaded<Probe>());
    first->close();
    settle();
    EXPECT_FALSE(ui::isLoaded<Probe>());
}

TEST_F(UiKitTest, CategoryComboHoldsNamesWithIdsAndChoosesAsAsked)
{
    QComboBox combo;
    ui::fillCategoryCombo(context.db, &combo, 24, true);
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.currentText(), QStringLiteral("现金"));
    EXPECT_EQ(ui::currentValue(&combo), 25);

    ui::fillCategoryCombo(context.db, &combo, 13, false);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(ui::editText(&combo), QString());

    exec(QStringLiteral("insert into 类型(sid,name,备注) values (0,'空组','')"));
    const QString emptyGroup = scalar(QStringLiteral("select id from 类型 where name='空组'"));
    ui::fillCategoryCombo(context.db, &combo, emptyGroup.toInt(), true);
    EXPECT_EQ(combo.count(), 0);
}

} // namespace

#include "kit_test.moc"

namespace {

TEST(KitBox, EscapeOrClosingAnswersWithNoButton)
{
    ui::setMessageService(nullptr); // the real box
    int answer = -1;
    withModal([&] { answer = ui::kitBox(nullptr, QStringLiteral("告警 :"), QStringLiteral("继续？"),
                                        {QStringLiteral("确认"), QStringLiteral("取消")}); },
              [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(answer, 0);

    withModal([&] { answer = ui::kitBox(nullptr, QStringLiteral("告警 :"), QStringLiteral("继续？"),
                                        {QStringLiteral("确认"), QStringLiteral("取消")}); },
              [](QWidget* box) {
                  for (QPushButton* b : box->findChildren<QPushButton*>())
                      if (b->isVisible() && b->text() == QStringLiteral("取消"))
                          click(b);
              });
    EXPECT_EQ(answer, 2);
}

} // namespace
