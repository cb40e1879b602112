// What goes over the accessibility bus as an operator works, recorded in the process: a combo's
// new entry is announced however it is chosen, and no event ever carries a password.

#include "support/accessibility_events.h"
#include "support/fixtures.h"

#include "ui/multi_column_list.h"
#include "window_registry.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

using namespace testing_support;

namespace {

class AccessibilityEventsTest : public AppTest {};

// An event of the combo (or of the edit part of a combo that takes typing) carried its entry.
void expectAnnounced(const RecordedAccessibleEvents& recorded, QComboBox* combo, const char* how)
{
    SCOPED_TRACE(how);
    const QString entry = combo->currentText();
    bool heard = false;
    for (const RecordedAccessibleEvent& event : recorded.events()) {
        const bool ofCombo = event.object == combo || (combo->lineEdit() && event.object == combo->lineEdit());
        const bool carriesEntry = (event.type == QAccessible::TextUpdated || event.type == QAccessible::TextInserted)
                                  && event.texts.value(0) == entry;
        heard = heard || (ofCombo && carriesEntry);
    }
    EXPECT_TRUE(heard) << "no event carried " << entry.toStdString();
}

TEST_F(AccessibilityEventsTest, EveryCombosNewEntryIsAnnouncedHoweverItIsChosen)
{
    int combos = 0;
    for (const registry::RegisteredWindow& entry : registry::registeredWindows()) {
        SCOPED_TRACE(entry.name);
        std::unique_ptr<QWidget> window(entry.make(context, nullptr));
        window->show();
        for (QComboBox* combo : window->findChildren<QComboBox*>()) {
            if (isPartOfAnotherControl(combo) || combo->count() < 2 || !combo->isEnabled())
                continue;
            SCOPED_TRACE(combo->objectName().toStdString());
            ++combos;
            RecordedAccessibleEvents recorded;
            // A reader asks for the combo as it takes the focus.
            QAccessible::queryAccessibleInterface(combo);
            combo->setFocus();
            combo->setCurrentIndex(0);

            recorded.clear();
            QTest::keyClick(combo, Qt::Key_Down);
            ASSERT_EQ(combo->currentIndex(), 1);
            expectAnnounced(recorded, combo, "Down");

            recorded.clear();
            combo->setCurrentIndex(0);
            expectAnnounced(recorded, combo, "set by the program");

            recorded.clear();
            combo->showPopup();
            combo->view()->setCurrentIndex(combo->model()->index(1, combo->modelColumn()));
            QTest::keyClick(combo->view(), Qt::Key_Return);
            ASSERT_EQ(combo->currentIndex(), 1);
            expectAnnounced(recorded, combo, "picked from the list");
        }
    }
    EXPECT_GE(combos, 5);
}

TEST_F(AccessibilityEventsTest, NoEventCarriesAPasswordTypedIntoAnyPasswordBox)
{
    const QString password = QStringLiteral("q7Zx9K");
    int boxes = 0;
    for (const registry::RegisteredWindow& entry : registry::registeredWindows()) {
        SCOPED_TRACE(entry.name);
        std::unique_ptr<QWidget> window(entry.make(context, nullptr));
        window->show();
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (box->echoMode() == QLineEdit::Normal)
                continue;
            SCOPED_TRACE(box->objectName().toStdString());
            ++boxes;
            RecordedAccessibleEvents recorded;
            QAccessible::queryAccessibleInterface(box);
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, password);
            QTest::keyClick(box, Qt::Key_Backspace);
            box->selectAll();
            ASSERT_EQ(box->text(), password.chopped(1));
            int ofTheBox = 0;
            for (const RecordedAccessibleEvent& event : recorded.events()) {
                for (const QString& text : event.texts) {
                    EXPECT_FALSE(text.contains(password.chopped(1))) << text.toStdString();
                    if (event.object != box)
                        continue;
                    for (const QChar c : password)
                        EXPECT_FALSE(text.contains(c)) << "the box's event carried " << text.toStdString();
                }
                ofTheBox += event.object == box ? 1 : 0;
            }
            EXPECT_GE(ofTheBox, password.size()) << "typing was announced, as bullets";
        }
    }
    EXPECT_EQ(boxes, 5);
}

} // namespace

namespace {

// Qt tells of a list's current cell before the list's own focus; the cell is told once more
// after it, so that a reader following the latest news hears the row and not only the list.
TEST_F(AccessibilityEventsTest, AListTakingTheFocusTellsItsCurrentCellAfterItself)
{
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* list = new ui::MultiColumnList(&window);
    list->setColumns({{QStringLiteral("单号")}, {QStringLiteral("会员名称")}});
    list->appendRow({QStringLiteral("YH-20261214-1"), QStringLiteral("张三")});
    window.show();
    QApplication::setActiveWindow(&window);
    before->setFocus();
    settle();

    RecordedAccessibleEvents recorded;
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(list->hasFocus());
    settle();
    qsizetype listFocus = -1;
    qsizetype cellAfter = -1;
    const QList<RecordedAccessibleEvent>& events = recorded.events();
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (events[i].type != QAccessible::Focus || events[i].object != list)
            continue;
        if (events[i].child < 0)
            listFocus = i;
        else if (listFocus >= 0)
            cellAfter = i;
    }
    ASSERT_GE(listFocus, 0) << "the list's own focus";
    ASSERT_GT(cellAfter, listFocus) << "the current cell, told after the list";
    // The cell is told with its column.
    EXPECT_TRUE(events[cellAfter].texts.contains(QStringLiteral("单号 YH-20261214-1")));
}

} // namespace
