#pragma once
// What the window tests share on top of the database fixture: scripted message boxes and file
// dialogs, an observed program end, and helpers that act as a person would.

#include "database_fixture.h"
#include "ui/file_dialogs.h"
#include "ui/message_service.h"
#include "ui/program_service.h"

#include <gtest/gtest.h>

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

class QAbstractButton;
class QWidget;
namespace ui {
class ListWindow;
class MultiColumnList;
}

namespace testing_support {

// One message box as the person saw it.
struct Box {
    enum class Kind { Kit, Plain } kind = Kind::Kit;
    QString title;
    QString text;
    QStringList buttons;              // the kit box's captions
    ui::Icon icon = ui::Icon::None;   // the plain box's
    ui::PlainButtons plainButtons = ui::PlainButtons::Ok;
    QString spoken;                   // said to a screen reader beyond the kit box's text

    // The boxes as a test expects them, compared whole.
    static Box kit(const QString& title, const QString& text,
                   const QStringList& buttons = {QStringLiteral("关闭")});
    static Box plain(const QString& title, const QString& text, ui::Icon icon = ui::Icon::None,
                     ui::PlainButtons buttons = ui::PlainButtons::Ok);
    bool operator==(const Box& other) const = default;
};
void PrintTo(const Box& box, std::ostream* out);

// Answers every box from a script (the kit box's first button and OK when the script is
// empty) and records it.
class ScriptedMessages : public ui::MessageService {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;

    int kitBox(QWidget* owner, const QString& title, const QString& text, const QStringList& buttons,
               const QString& spoken) override;
    ui::PlainAnswer plainBox(QWidget* owner, const QString& caption, const QString& text,
                             ui::Icon icon, ui::PlainButtons buttons) override;

    QList<Box> boxes;
    QList<int> kitAnswers;
    QList<ui::PlainAnswer> plainAnswers;
    // Runs when a box shows, before it is answered.
    std::function<void(const Box&)> onBox;

    QStringList texts() const;
};

// Records ends and restarts instead of leaving the event loops.
class RecordedProgram : public ui::ProgramService {
public:
    RecordedProgram();
    ~RecordedProgram() override;
    void end() override;
    void restart() override;

    int ends = 0;
    int restarts = 0;
    // Runs at each end or restart, before it is counted.
    std::function<void()> onEnd;
};

class ScriptedFileDialogs : public ui::FileDialogService {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;
    QString openFileName(QWidget*, const QString& title, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(QWidget*, const QString& title, const QString& path,
                         const QString& filter, const QString& defaultSuffix) override;

    QString answer;   // the file chosen; empty for cancel
    QString lastTitle;
    QString lastFolder;
    QString lastFilter;
    QString lastSuffix;
};

// A signed-in program with windows: the database fixture, and the message, program-end and
// file-dialog services replaced by scripted ones.
class AppTest : public DatabaseTest {
protected:
    AppTest();
    ~AppTest() override;

    ScriptedMessages messages;
    RecordedProgram program;
    ScriptedFileDialogs dialogs;
};

// Records the progress bars of long steps shown while it lives: the texts they showed, and
// for each whether it ended full and under the wait cursor.
class ShownProgress : public QObject {
public:
    ShownProgress();
    ~ShownProgress() override;
    bool eventFilter(QObject* object, QEvent* event) override;

    QStringList texts;
    QList<bool> waitCursor;
    QList<bool> full;
};

// Acting as a person.
template <class T> T* control(QWidget* root, const char* name);
QWidget* findControl(QWidget* root, const char* name);
void typeInto(QWidget* box, const QString& text);
void clearAndType(QWidget* box, const QString& text);
void pressEnter(QWidget* box);
void click(QWidget* button);
void doubleClickRow(QWidget* list, int row);
void releaseOnRow(QWidget* list, int row);
// Clicks at `pos` of `target` the way the window system delivers a click, through the window it
// stands in: a window that a modal window blocks never sees it.
void clickThroughWindow(QWidget* target, QPoint pos);
// Opens a modal window with `open` and runs `steps` on it once it shows; a watchdog closes it
// after a few seconds so that a broken flow fails instead of hanging.
void withModal(const std::function<void()>& open, const std::function<void(QWidget*)>& steps);
// Lets pending events run.
void settle();
// A part of a combo, a date box or a list (its edit box, its popup): a reader hears it through
// its owner.
bool isPartOfAnotherControl(QWidget* w);
// What a multi-column list shows, row by row.
QList<QStringList> listCells(const ui::MultiColumnList* list);
// The ids a list shows in its first column, top to bottom.
QList<int> listedIds(const ui::MultiColumnList* list);
// Exactly one box was shown, the kit's, with this title, text and one button.
void expectOnlyKitBox(const ScriptedMessages& messages, const QString& title, const QString& text,
                      const QString& button);
// Exactly one box was shown: a list's, read while another copy held the database.
void expectOnlyListUnreadBecauseBusyBox(const ScriptedMessages& messages);

template <class T> T* control(QWidget* root, const char* name)
{
    return qobject_cast<T*>(findControl(root, name));
}

// The window's list header shows exactly the columns the window declares, titles and widths in
// order (the last column may stretch wider). The required titles and widths themselves are checked once, for every list window, in
// list_windows_test.cpp.
void expectHeaderShowsDeclaredColumns(const ui::ListWindow& window);

} // namespace testing_support
