/*
 * Builds the window-test helpers. Each scripted service registers itself with ui in its
 * constructor and unregisters in its destructor, so it replaces the real service exactly while it
 * lives. AppTest holds one of each on top of the database fixture and clears leftover windows when
 * it ends. The input helpers drive widgets through QTest as a person would. withModal uses timers
 * to reach a modal window while the call that opened it is still blocked in that window's loop.
 */
#include "fixtures.h"

#include "ui/list_window.h"
#include "ui/multi_column_list.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace testing_support {

ScriptedMessages::ScriptedMessages()
{
    ui::setMessageService(this);
}

ScriptedMessages::~ScriptedMessages()
{
    ui::setMessageService(nullptr);
}

int ScriptedMessages::kitBox(QWidget*, const QString& title, const QString& text,
                             const QStringList& buttons, const QString& spoken)
{
    // Only kit boxes carry spoken text; icon and plain buttons keep their defaults.
    Box box{Box::Kind::Kit, title, text, buttons, ui::Icon::None, ui::PlainButtons::Ok, spoken};
    boxes << box;
    if (onBox)
        onBox(box);
    // An empty script answers 1, the kit box's first button, so kitAnswers are 1-based.
    return kitAnswers.isEmpty() ? 1 : kitAnswers.takeFirst();
}

ui::PlainAnswer ScriptedMessages::plainBox(QWidget*, const QString& caption, const QString& text,
                                           ui::Icon icon, ui::PlainButtons buttons)
{
    Box box{Box::Kind::Plain, caption, text, {}, icon, buttons, {}};
    boxes << box;
    if (onBox)
        onBox(box);
    return plainAnswers.isEmpty() ? ui::PlainAnswer::Ok : plainAnswers.takeFirst();
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const Box& b : boxes)
        out << b.text;
    return out;
}

RecordedProgram::RecordedProgram()
{
    // The program-ending state is reset both before and after the service is swapped, so one
    // test's end does not carry into the next.
    ui::resetProgramEnding();
    ui::setProgramService(this);
}

RecordedProgram::~RecordedProgram()
{
    ui::setProgramService(nullptr);
    ui::resetProgramEnding();
}

// onEnd runs before the count goes up, so it sees the count from before this end.
void RecordedProgram::end()
{
    if (onEnd)
        onEnd();
    ++ends;
    // Then hands over to ui::runEndRoutine; AppTest's destructor clears that routine with
    // setEndRoutine(nullptr).
    ui::runEndRoutine();
}

void RecordedProgram::restart()
{
    // A restart also counts as an end: one restart leaves restarts = 1 and ends = 1.
    ++restarts;
    end();
}

ScriptedFileDialogs::ScriptedFileDialogs()
{
    ui::setFileDialogService(this);
}

ScriptedFileDialogs::~ScriptedFileDialogs()
{
    ui::setFileDialogService(nullptr);
}

QString ScriptedFileDialogs::openFileName(QWidget*, const QString& title, const QString& folder,
                                          const QString& filter)
{
    lastTitle = title;
    lastFolder = folder;
    lastFilter = filter;
    return answer;
}

QString ScriptedFileDialogs::saveFileName(QWidget*, const QString& title, const QString& path,
                                          const QString& filter, const QString& defaultSuffix)
{
    // Save records the default suffix and puts the proposed path into lastFolder; open leaves
    // lastSuffix as it was.
    lastSuffix = defaultSuffix;
    lastTitle = title;
    lastFolder = path;
    lastFilter = filter;
    return answer;
}

AppTest::AppTest() = default;

AppTest::~AppTest()
{
    // Windows are only marked for deletion here, and settle then deletes them. That happens before
    // the members (services, context and database) are destroyed after this body.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->deleteLater();
    settle();
    ui::setEndRoutine(nullptr);
}

QWidget* findControl(QWidget* root, const char* name)
{
    QWidget* found = root->findChild<QWidget*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << "no control named " << name;
    return found;
}

void typeInto(QWidget* box, const QString& text)
{
    box->setFocus(Qt::OtherFocusReason);
    for (const QChar c : text) {
        // Printable ASCII goes through keyClicks. Any other character, such as Chinese text, is
        // sent as a press and release of an unknown key that carries only the text.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
            QTest::keyClicks(box, QString(c));
        } else {
            QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void clearAndType(QWidget* box, const QString& text)
{
    // Only line edits are emptied; for any other widget the text is typed after what it already
    // holds.
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->clear();
    typeInto(box, text);
}

void pressEnter(QWidget* box)
{
    QTest::keyClick(box, Qt::Key_Return);
}

void click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

namespace {

QPoint rowPoint(QTableView* table, int row)
{
    // Rows are 1-based here: row 1 is model row 0, and the point is the centre of its first cell.
    return table->visualRect(table->model()->index(row - 1, 0)).center();
}

} // namespace

void doubleClickRow(QWidget* list, int row)
{
    auto* table = qobject_cast<QTableView*>(list);
    ASSERT_NE(table, nullptr);
    const QPoint at = rowPoint(table, row);
    // A single click comes first, as with a real double click, so the row is selected before the
    // double click arrives.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void releaseOnRow(QWidget* list, int row)
{
    auto* table = qobject_cast<QTableView*>(list);
    ASSERT_NE(table, nullptr);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(table, row));
}

void clickThroughWindow(QWidget* target, QPoint pos)
{
    QWidget* window = target->window();
    ASSERT_NE(window->windowHandle(), nullptr) << "the window is shown";
    // The click goes to the window's QWindow in window coordinates, so Qt's modal blocking applies
    // as it would to a real click.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, target->mapTo(window, pos));
}

void withModal(const std::function<void()>& open, const std::function<void(QWidget*)>& steps)
{
    bool ran = false;
    QTimer stepper;
    stepper.setInterval(10);
    // Polls every 10 ms because open() does not return while its modal window runs. The steps run
    // once, on the first modal that is not a progress bar.
    QObject::connect(&stepper, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A progress bar of a long step comes and goes by itself before the window waited for.
        if (!modal || ran || modal->objectName() == QLatin1String("WorkProgress"))
            return;
        ran = true;
        stepper.stop();
        steps(modal);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // After 10 seconds any modal still open is closed and the test fails, so open() returns
    // instead of hanging.
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "modal window still open: closing it";
            modal->close();
        }
    });
    stepper.start();
    watchdog.start(10000);
    open();
    // ran is still false when no modal showed before open() returned.
    EXPECT_TRUE(ran) << "no modal window showed";
}

ShownProgress::ShownProgress()
{
    qApp->installEventFilter(this);
}

ShownProgress::~ShownProgress()
{
    qApp->removeEventFilter(this);
}

bool ShownProgress::eventFilter(QObject* object, QEvent* event)
{
    // Only objects named WorkProgress are watched, and each is taken to be a QProgressDialog.
    // Returning false lets every event go on.
    if (object->objectName() != QLatin1String("WorkProgress"))
        return false;
    auto* bar = static_cast<QProgressDialog*>(object);
    if (event->type() == QEvent::Show)
        texts << bar->labelText();
    if (event->type() == QEvent::Hide) { // the step is over
        // Each hide adds one entry to both lists, so waitCursor[i] and full[i] describe the same
        // bar. Full needs a positive maximum, so a busy bar with maximum 0 never counts as full.
        waitCursor << (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        full << (bar->maximum() > 0 && bar->value() == bar->maximum());
    }
    return false;
}

bool isPartOfAnotherControl(QWidget* w)
{
    // Checks every ancestor, not just the direct parent.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)
            || qobject_cast<QAbstractItemView*>(p))
            return true;
    return false;
}

void settle()
{
    // Posted events and pending work run first. Deferred deletes are then sent explicitly, because
    // outside a running loop deleteLater does not delete on its own.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<QStringList> listCells(const ui::MultiColumnList* list)
{
    QList<QStringList> out;
    // Rows and columns are 1-based, so the loops run from 1 to the count inclusive.
    for (int r = 1; r <= list->rowCount(); ++r) {
        QStringList row;
        for (int c = 1; c <= list->columnCount(); ++c)
            row << list->cell(r, c);
        out << row;
    }
    return out;
}

QList<int> listedIds(const ui::MultiColumnList* list)
{
    QList<int> ids;
    for (int r = 1; r <= list->rowCount(); ++r)
        ids << list->cell(r, 1).toInt();
    return ids;
}

Box Box::kit(const QString& title, const QString& text, const QStringList& buttons)
{
    return {Kind::Kit, title, text, buttons, ui::Icon::None, ui::PlainButtons::Ok, {}};
}

Box Box::plain(const QString& title, const QString& text, ui::Icon icon, ui::PlainButtons buttons)
{
    return {Kind::Plain, title, text, {}, icon, buttons, {}};
}

void PrintTo(const Box& box, std::ostream* out)
{
    *out << (box.kind == Box::Kind::Kit ? "kit box " : "plain box ") << '"' << box.title.toStdString()
         << "\" / \"" << box.text.toStdString() << '"';
    // Buttons print only for kit boxes, and the spoken text replaces the icon and buttons part
    // when present.
    if (box.kind == Box::Kind::Kit)
        *out << " [" << box.buttons.join(QStringLiteral(", ")).toStdString() << ']';
    if (!box.spoken.isEmpty())
        *out << " spoken \"" << box.spoken.toStdString() << '"';
    else
        *out << " icon " << int(box.icon) << " buttons " << int(box.plainButtons);
}

void expectOnlyKitBox(const ScriptedMessages& messages, const QString& title, const QString& text,
                      const QString& button)
{
    // The whole list is compared, so any second box makes this fail.
    EXPECT_EQ(messages.boxes, QList<Box>{Box::kit(title, text, {button})});
}

void expectOnlyListUnreadBecauseBusyBox(const ScriptedMessages& messages)
{
    EXPECT_EQ(messages.boxes,
              QList<Box>{Box::plain(QStringLiteral("失败"),
                                    QStringLiteral("列表读取失败！\n失败： 5\n数据库正被另一个程序使用，请稍后再试。"),
                                    ui::Icon::Warning)});
}

void expectHeaderShowsDeclaredColumns(const ui::ListWindow& window)
{
    const ui::ListColumns& columns = window.columns();
    const ui::MultiColumnList* list = window.list();
    QStringList declaredTitles, shownTitles;
    QList<int> declaredWidths, shownWidths;
    for (int c = 1; c <= columns.size(); ++c) {
        declaredTitles << columns.at(c).title;
        declaredWidths << columns.at(c).width;
    }
    for (int c = 1; c <= list->columnCount(); ++c) {
        shownTitles << list->columnTitle(c);
        // columnWidth takes a 0-based index while columnTitle takes a 1-based one, hence c - 1.
        shownWidths << list->columnWidth(c - 1);
    }
    EXPECT_EQ(shownTitles, declaredTitles);
    ASSERT_EQ(shownWidths.size(), declaredWidths.size());
    // Stops before last() when both lists are empty.
    if (shownWidths.isEmpty())
        return;
    // The last column stretches to the list's right edge, never narrower than declared.
    EXPECT_EQ(shownWidths.mid(0, shownWidths.size() - 1), declaredWidths.mid(0, declaredWidths.size() - 1));
    EXPECT_GE(shownWidths.last(), declaredWidths.last()) << declaredTitles.last().toStdString();
}

} // namespace testing_support
