// What a screen reader announces: every box a person types into and every list by name, every
// combo by its caption and its entry, and every label by the text it shows, also once that
// text has changed.

#include "support/fixtures.h"

#include "app/log_window.h"
#include "app/main_window.h"
#include "window_registry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

using namespace testing_support;

namespace {

class AccessibilityTest : public AppTest {
protected:
    // The Name a screen reader is given for the widget, or an empty string when Qt offers no
    // accessible interface for it.
    static QString announced(QWidget* w)
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        return face ? face->text(QAccessible::Name) : QString();
    }
};

// Reads the whole text from offset 0 to the character count; it is empty when the interface has no
// text part, so a comparison with a non-empty entry then fails.
QString wholeText(QAccessibleInterface* face)
{
    QAccessibleTextInterface* text = face->textInterface();
    return text ? text->text(0, text->characterCount()) : QString();
}

// Finds the first label in the window whose buddy is the box; this is the caption the labelled-by
// relation must point to. It is nullptr when no label names the box, and the relation check is
// then skipped.
QLabel* captionOf(QWidget* window, QWidget* box)
{
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == box)
            return label;
    return nullptr;
}

// What the reader is given for the combo: its name, and its entry as text and value.
void expectReadAsShown(QComboBox* combo)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(combo);
    ASSERT_TRUE(face && face->textInterface());
    EXPECT_EQ(wholeText(face), combo->currentText());
    EXPECT_EQ(face->text(QAccessible::Value), combo->currentText());
    // The reader also asks for the line at offset 0, which must be the whole entry; start and end
    // are only outputs here.
    int start = -1;
    int end = -1;
    EXPECT_EQ(face->textInterface()->textAtOffset(0, QAccessible::LineBoundary, &start, &end),
              combo->currentText());
}

// The combo's caption and entry, its list and the action that opens it; a change of entry by
// the program or by the arrow key is read at once.
void expectComboReadable(QWidget* window, QComboBox* combo)
{
    SCOPED_TRACE(combo->objectName().toStdString());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(combo);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ComboBox);
    EXPECT_FALSE(face->text(QAccessible::Name).isEmpty());
    // The caption comes by the labelled-by relation, or as the name of a combo without one.
    if (QLabel* caption = captionOf(window, combo)) {
        bool labelled = false;
        // One Label relation that points at the caption is enough, and other relations may sit
        // beside it.
        for (const auto& [other, relation] : face->relations(QAccessible::Label))
            labelled = labelled || other->object() == caption;
        EXPECT_TRUE(labelled);
    }
    expectReadAsShown(combo);

    // Child 0 must be the popup list, and a second child must exist exactly when the combo takes
    // typing.
    ASSERT_GE(face->childCount(), 1);
    EXPECT_EQ(face->child(0)->object(), combo->view());
    EXPECT_EQ(face->indexOfChild(face->child(0)), 0);
    EXPECT_EQ(face->childCount() == 2, combo->isEditable());
    EXPECT_TRUE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    EXPECT_TRUE(face->state().expandable);

    // A change the program makes, and one by the arrow key, are read at once.
    if (combo->count() >= 2) {
        // Picks an entry other than the current one: index 1 unless 1 is current, then 0. For
        // example, a current index of -1 or 0 becomes 1, and 1 becomes 0.
        combo->setCurrentIndex(combo->currentIndex() == 1 ? 0 : 1);
        expectReadAsShown(combo);
        // Starts from 0, so Down must land on 1, the only index the next check accepts.
        combo->setCurrentIndex(0);
        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(combo->currentIndex(), 1);
        expectReadAsShown(combo);
    }
}

TEST_F(AccessibilityTest, EveryInputAndListOfEveryWindowHasAName)
{
    // Counts the controls checked, so that a walk that found nothing cannot pass with no failures.
    int checked = 0;
    for (const registry::RegisteredWindow& entry : registry::registeredWindows()) {
        std::unique_ptr<QWidget> window(entry.make(context, nullptr));
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // Covers the kinds a person types into or picks from: line edits, combos, date-time
            // edits, plain text edits and item views.
            const bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
                               || qobject_cast<QDateTimeEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)
                               || qobject_cast<QAbstractItemView*>(w);
            if (!input || isPartOfAnotherControl(w))
                continue;
            ++checked;
            // Trims the name first, so a name made only of spaces fails as well.
            EXPECT_FALSE(announced(w).trimmed().isEmpty()) << entry.name << " / " << w->objectName().toStdString();
        }
    }
    EXPECT_GT(checked, 25) << "the walk found the windows' controls";
}

TEST_F(AccessibilityTest, EveryLabelAnnouncesWhatItShows)
{
    for (const registry::RegisteredWindow& entry : registry::registeredWindows()) {
        std::unique_ptr<QWidget> window(entry.make(context, nullptr));
        // When a window has a prepare step, it runs before the labels are read, so labels whose
        // text is filled in then are checked with that text.
        if (entry.prepare)
            entry.prepare(window.get());
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // The text() of a rich-text label holds its markup, which the announced name is not
            // expected to match.
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
                continue;
            EXPECT_EQ(announced(label), label->text())
                << entry.name << " / " << label->objectName().toStdString();
        }
    }
}

TEST_F(AccessibilityTest, ChangedTextsAreAnnouncedAsShown)
{
    app::MainWindow main(context);
    // Signing in changes the caption, so the announced name must follow the new text and not the
    // text the label was built with.
    main.showSignedIn();
    QLabel* caption = control<QLabel>(&main, "窗口EX1");
    EXPECT_EQ(announced(caption), QStringLiteral("雁禾销售系统 2.9.10.23"));

    // Three log rows fit on one page, so the count label shows page 1 of 1 with 3 rows.
    for (int i = 0; i < 3; ++i)
        exec(QStringLiteral("insert into log(name,txt,time) values ('op','row',datetime('now'))"));
    app::LogWindow log(context, nullptr);
    EXPECT_EQ(announced(control<QLabel>(&log, "标签_当前")), QStringLiteral("第1页/共1页/共3条"));
}

TEST_F(AccessibilityTest, CombosSayTheirCaptionsSignButtonsTheirPurposeAndDrawnLinesNothing)
{
    int combos = 0;
    int signButtons = 0;
    for (const registry::RegisteredWindow& entry : registry::registeredWindows()) {
        SCOPED_TRACE(entry.name);
        std::unique_ptr<QWidget> window(entry.make(context, nullptr));
        if (entry.prepare)
            entry.prepare(window.get());
        for (QComboBox* combo : window->findChildren<QComboBox*>()) {
            if (isPartOfAnotherControl(combo))
                continue;
            ++combos;
            expectComboReadable(window.get(), combo);
            // Its caption, as the buddy label reads, never the entry chosen ("饮料", "总仓库").
            EXPECT_FALSE(combo->accessibleName().isEmpty()) << combo->objectName().toStdString();
            EXPECT_EQ(announced(combo), combo->accessibleName()) << combo->objectName().toStdString();
            for (QLabel* label : window->findChildren<QLabel*>())
                if (label->buddy() == combo) {
                    // The announced name is the buddy label's text with every space removed, so a
                    // label written with spaces between its characters still matches the joined
                    // name.
                    EXPECT_EQ(combo->accessibleName(), label->text().remove(QLatin1Char(' ')))
                        << combo->objectName().toStdString();
                }
        }
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            // Only buttons that show the sign are checked: it carries no words, so the tooltip is
            // what must be spoken.
            if (button->text() != QStringLiteral("╋"))
                continue;
            ++signButtons;
            EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
            EXPECT_EQ(button->toolTip(), announced(button)) << button->objectName().toStdString();
        }
        for (QLabel* label : window->findChildren<QLabel*>()) {
            const QString said = announced(label);
            // A name containing "___" would read out an underscore line drawn as text.
            EXPECT_TRUE(said.isEmpty() || !said.contains(QStringLiteral("___")))
                << label->objectName().toStdString() << " reads out a drawn line";
        }
    }
    EXPECT_GE(combos, 20) << "the walk found the combos";
    EXPECT_GE(signButtons, 5) << "goods (2), stock-in (2), shipments and payment entry";
}

} // namespace
