#pragma once
// The main window: the function menu on the left, four buttons at the top right, the notice
// board. It opens every other window.

#include "data/app_context.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace app {

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(data::AppContext& context, QWidget* parent = nullptr);

    // Runs once the window shows: opens the database and signs the operator in; then the
    // caption, the status line and the function menu.
    void onCreated();
    // After the sign-in: the caption with the version, the status line and the menu.
    void showSignedIn();
    void buildFunctionMenu();
    void layoutMainWindow();
    // Opens the window of menu entry n (1 to 10); any other number does nothing.
    void openMenuEntry(int entry);
    // The exit sequence of the button 退出系统.
    void exitWithLog();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void buildControls();
    void openBackup();
    // Opens the database for the run; the text that ends the program when it cannot be used.
    QString openDatabase();
    // Tells the operator of a damaged database once per action, when the action is over.
    void reportDamage();

    data::AppContext& context_;
    bool damageReported_ = false;
    QLabel* caption_ = nullptr;
    QLabel* status_ = nullptr;
    QListWidget* menu_ = nullptr;
    QPushButton* notesButton_ = nullptr;
    QPushButton* backupButton_ = nullptr;
    QPushButton* passwordButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QLabel* creditStrip_ = nullptr;
    QLabel* credit_ = nullptr;
    QLabel* noticeBoard_ = nullptr;
    QLabel* noticeCaption_ = nullptr;
    QPlainTextEdit* notices_ = nullptr;
    QLabel* picture_ = nullptr;
};

} // namespace app
