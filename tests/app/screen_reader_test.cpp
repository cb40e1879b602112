// What a screen reader can do with a combo box (open its list) and read of every password box
// of every window: bullets, and never a character of the password.

#include "support/fixtures.h"

#include "window_registry.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

using namespace testing_support;

namespace {

// Checks, through Qt's accessibility interfaces, the windows made from the registry. The goods
// window's category combo box must open and close its list on the show-menu action. Every line
// edit whose echo mode is not Normal must report a password edit that reads only as bullets. Each
// window is built by its registry entry and held in a unique_ptr, so it is deleted when its scope
// ends.
class ScreenReaderTest : public AppTest {};

QString wholeText(QAccessibleInterface* face)
{
    QAccessibleTextInterface* text = face->textInterface();
    // characterCount is the end offset, so text(0, count) covers all the text the interface
    // offers. A widget with no text interface gives an empty string.
    return text ? text->text(0, text->characterCount()) : QString();
}

TEST_F(ScreenReaderTest, TheOpenActionOpensTheListAndClosesIt)
{
    std::unique_ptr<QWidget> window;
    // If no entry is named "goods", the pointer stays null and the assert stops the test.
    for (const registry::RegisteredWindow& entry : registry::registeredWindows())
        if (QByteArray(entry.name) == "goods")
            window.reset(entry.make(context, nullptr));
    ASSERT_NE(window, nullptr);
    window->show();
    auto* combo = window->findChild<QComboBox*>(QStringLiteral("组合框_分类"));
    ASSERT_NE(combo, nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(combo);
    face->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_TRUE(face->state().expanded);
    // The same action toggles: a second call closes the list and the state turns collapsed.
    face->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_TRUE(face->state().collapsed);
}

TEST_F(ScreenReaderTest, APasswordTypedIntoEveryPasswordBoxIsReadAsBulletsOnly)
{
    const QString password = QStringLiteral("s3Cr#t");
    int boxes = 0;
    for (const registry::RegisteredWindow& entry : registry::registeredWindows()) {
        SCOPED_TRACE(entry.name);
        std::unique_ptr<QWidget> window(entry.make(context, nullptr));
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            // Password boxes are picked by echo mode, not by name. So any non-Normal box in any
            // registered window is covered and counted.
            if (box->echoMode() == QLineEdit::Normal)
                continue;
            SCOPED_TRACE(box->objectName().toStdString());
            ++boxes;
            box->clear();
            // keyClicks types the way a user does, and text() confirms that all six characters
            // landed.
            QTest::keyClicks(box, password);
            ASSERT_EQ(box->text(), password);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
            ASSERT_TRUE(face && face->textInterface());
            EXPECT_TRUE(face->state().passwordEdit);
            QAccessibleTextInterface* text = face->textInterface();
            EXPECT_EQ(text->characterCount(), password.size());
            // U+2022 is the bullet character, and there must be one for each typed character.
            EXPECT_EQ(wholeText(face), QString(password.size(), QChar(0x2022)));
            // Selecting all makes any selection-based reading cover the whole text too.
            box->selectAll();
            QStringList read = {face->text(QAccessible::Name), face->text(QAccessible::Value),
                                face->text(QAccessible::Description), face->text(QAccessible::Help)};
            // Every offset from 0 to 6 inclusive is tried with four boundary kinds and three
            // directions. That is 7 × 4 × 3 = 84 readings, on top of the four properties.
            for (int offset = 0; offset <= password.size(); ++offset)
                for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                      QAccessible::LineBoundary, QAccessible::NoBoundary}) {
                    int start = 0;
                    int end = 0;
                    read << text->textAtOffset(offset, boundary, &start, &end)
                         << text->textBeforeOffset(offset, boundary, &start, &end)
                         << text->textAfterOffset(offset, boundary, &start, &end);
                }
            // No reading may contain even one character of the password. Each of s, 3, C, r, # and
            // t is checked on its own, not just the whole string.
            for (const QString& said : read)
                for (QChar c : password)
                    EXPECT_FALSE(said.contains(c)) << said.toStdString();
        }
    }
    // The count is fixed at five, so a password box gained or lost in any window changes this
    // number.
    EXPECT_EQ(boxes, 5) << "sign-in, the three of 修改密码 and the administrators' one";
}

} // namespace
