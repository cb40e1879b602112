// What a screen reader fetches over the accessibility bus to speak a line edit whose text is
// selected, as Tab and Enter leave it: the line at the caret, the text of its attribute runs
// (what Orca speaks) and the selected text are each the whole value, in every line edit of
// every window.

#include "support/fixtures.h"

#include "window_registry.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <memory>

using namespace testing_support;

namespace {

// A reader of its own on the accessibility bus, asking the program as Orca does.
class BusReader {
public:
    BusReader()
    {
        const QDBusReply<QString> address = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
            QStringLiteral("GetAddress")));
        if (address.isValid())
            bus_ = QDBusConnection::connectToBus(address.value(), QStringLiteral("line-text-reader"));
        // The program's own connection to the accessibility bus, made by Qt's bridge.
        program_ = QDBusConnection(QStringLiteral("a11y")).baseService();
    }
    ~BusReader() { QDBusConnection::disconnectFromBus(QStringLiteral("line-text-reader")); }

    bool connected() const { return bus_.isConnected() && !program_.isEmpty(); }

    // The program answers on this thread: the call is waited for with its events running.
    QList<QVariant> ask(QObject* object, const QString& method, const QVariantList& arguments) const
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
        QDBusMessage call = QDBusMessage::createMethodCall(
            program_, QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(face)),
            QStringLiteral("org.a11y.atspi.Text"), method);
        call.setArguments(arguments);
        QDBusPendingCall pending = bus_.asyncCall(call, 5000);
        QElapsedTimer waited;
        waited.start();
        while (!pending.isFinished() && waited.elapsed() < 6000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const QDBusMessage reply = pending.reply();
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments() : QList<QVariant>();
    }

private:
    QDBusConnection bus_{QString()};
    QString program_;
};

class LineTextOverTheBusTest : public AppTest {};

TEST_F(LineTextOverTheBusTest, WhatIsSpokenOfASelectedBoxIsTheWholeValue)
{
    BusReader reader;
    ASSERT_TRUE(reader.connected());
    const QString values[] = {QStringLiteral("48"), QStringLiteral("2.5"), QStringLiteral("13800138000"),
                              QStringLiteral("2026-12-14"), QStringLiteral("YH-20261214-1"), QStringLiteral("杭州")};
    constexpr uint LineStart = 5; // ATSPI_TEXT_BOUNDARY_LINE_START
    int boxes = 0;
    for (const registry::RegisteredWindow& entry : registry::registeredWindows()) {
        SCOPED_TRACE(entry.name);
        std::unique_ptr<QWidget> window(entry.make(context, nullptr));
        window->show();
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (isPartOfAnotherControl(box) || box->echoMode() != QLineEdit::Normal || !box->isVisible())
                continue;
            const QString value = values[boxes++ % std::size(values)];
            SCOPED_TRACE(box->objectName().toStdString() + " " + value.toStdString());
            box->setText(value);
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            ASSERT_EQ(box->cursorPosition(), value.size());

            // Orca speaks the line at the caret as the text of its attribute runs, asked for
            // character by character; the line is asked at the last character when the caret
            // stands after it.
            const QList<QVariant> line = reader.ask(box, QStringLiteral("GetTextAtOffset"),
                                                    {box->cursorPosition() - 1, LineStart});
            ASSERT_EQ(line.size(), 3);
            EXPECT_EQ(line[0].toString(), value) << "the line at the caret";
            int runStart = int(value.size());
            int runEnd = 0;
            for (int offset = 0; offset < value.size(); ++offset) {
                const QList<QVariant> run = reader.ask(box, QStringLiteral("GetAttributeRun"), {offset, false});
                ASSERT_EQ(run.size(), 3);
                runStart = std::min(runStart, run[1].toInt());
                runEnd = std::max(runEnd, run[2].toInt());
            }
            const QList<QVariant> spoken = reader.ask(box, QStringLiteral("GetText"), {runStart, runEnd});
            ASSERT_EQ(spoken.size(), 1);
            EXPECT_EQ(spoken[0].toString(), value) << "the text of the attribute runs";

            const QList<QVariant> selection = reader.ask(box, QStringLiteral("GetSelection"), {0});
            ASSERT_EQ(selection.size(), 2);
            const QList<QVariant> selected = reader.ask(box, QStringLiteral("GetText"), {selection[0], selection[1]});
            ASSERT_EQ(selected.size(), 1);
            EXPECT_EQ(selected[0].toString(), value) << "the selected text";
        }
    }
    EXPECT_GE(boxes, 20);
}

} // namespace
