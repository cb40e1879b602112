// The kit's message boxes.

#include "support/fixtures.h"



#include <QPushButton>
#include <QTest>

using namespace testing_support;

namespace {

// Buttons are counted from 1, so 0 means the box was closed without any button being chosen.
TEST(KitBox, EscapeOrClosingAnswersWithNoButton)
{
    // With no service installed, kitBox shows an actual modal box, which the second function given
    // to withModal acts on while it is open.
    ui::setMessageService(nullptr); // the real box
    int answer = -1;
    withModal([&] { answer = ui::kitBox(nullptr, QStringLiteral("告警 :"), QStringLiteral("继续？"),
                                        {QStringLiteral("确认"), QStringLiteral("取消")}); },
              [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(answer, 0);

    withModal([&] { answer = ui::kitBox(nullptr, QStringLiteral("告警 :"), QStringLiteral("继续？"),
                                        {QStringLiteral("确认"), QStringLiteral("取消")}); },
              [](QWidget* box) {
                  // Only a visible button whose text is 取消 is clicked. 取消 is the second button, so
                  // the answer is 2.
                  for (QPushButton* b : box->findChildren<QPushButton*>())
                      if (b->isVisible() && b->text() == QStringLiteral("取消"))
                          click(b);
              });
    EXPECT_EQ(answer, 2);
}

} // namespace
