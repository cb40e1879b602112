/*
 * Dialog that shows the bill texts and the stock-decrement flag from data::Settings in five line
 * edits and a check box, and writes them back on OK. The constructor builds the form and then
 * calls loadSettings to fill it. confirm calls saveSettings and shows either success or a message
 * matched to the failure status.
 */
#include "app/settings_window.h"

#include "data/failure_text.h"
#include "data/settings.h"
#include "ui/form.h"
#include "ui/message_service.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace app {

SettingsWindow::SettingsWindow(data::AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("SettingsWindow"));
    setFixedSize(467, 482);
    QBoxLayout* content = ui::captionedLayout(this, QStringLiteral("系统设置"));
    content->setContentsMargins(32, 20, 27, 29);
    content->setSpacing(0);
    // Five rows of caption and box, captions in one column and boxes in the next; the check box
    // under them and the button at the bottom right.
    auto* form = new QGridLayout;
    form->setHorizontalSpacing(0);
    form->setVerticalSpacing(4);
    form->setColumnMinimumWidth(0, 99);
    form->setColumnStretch(1, 1);
    // rows counts the grid rows filled so far. Each row call puts its caption in column 0 and its
    // box in column 1 of the next row, so the order of the calls below is the order on screen.
    int rows = 0;
    const auto row = [this, form, &rows](const char* labelName, const QString& caption,
                                         const char* boxName) {
        QLabel* label = ui::label(this, labelName, caption, {});
        QLineEdit* box = ui::edit(this, boxName, {}, label);
        box->setMinimumWidth(309);
        box->setFixedHeight(32);
        form->addWidget(label, rows, 0);
        form->addWidget(box, rows, 1);
        ++rows;
        return box;
    };
    title_ = row("标签EX5", QStringLiteral("单据名称："), "编辑框_单据名称");
    top_ = row("标签EX2", QStringLiteral("单据顶部："), "编辑框_单据顶部");
    footer1_ = row("标签EX7", QStringLiteral("单据下1："), "编辑框_单据下1");
    footer2_ = row("标签EX8", QStringLiteral("单据下2："), "编辑框_单据下2");
    footer3_ = row("标签EX9", QStringLiteral("单据下3："), "编辑框_单据下3");
    stockDecrement_ = ui::checkBox(this, "选择框EX1", QStringLiteral("开启库存自减"), {});
    QPushButton* ok = ui::button(this, "按钮_确定", QStringLiteral("确定"), {});
    ok->setFixedSize(72, 34);
    content->addLayout(form);
    content->addSpacing(11);
    content->addWidget(stockDecrement_, 0, Qt::AlignLeft);
    content->addStretch(1);
    content->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &SettingsWindow::confirm);
    // Runs last, once every box it fills exists; until then the members are null.
    loadSettings();
}

void SettingsWindow::loadSettings()
{
    const data::Settings settings(context_);
    const data::BillTexts texts = settings.billTexts();
    top_->setText(texts.top);
    title_->setText(texts.title);
    footer1_->setText(texts.footer1);
    footer2_->setText(texts.footer2);
    footer3_->setText(texts.footer3);
    stockDecrement_->setChecked(settings.stockDecrement());
}

text::IniFile::WriteResult SettingsWindow::saveSettings()
{
    // The brace list runs top, title, then the footers, unlike the screen order with the title
    // first; keep it in the order of the fields it initialises.
    return data::Settings(context_).writeWindowSettings(
        {top_->text(), title_->text(), footer1_->text(), footer2_->text(), footer3_->text()},
        stockDecrement_->isChecked());
}

namespace {

// Turns a failed write's status into the text shown. NotWritable, and Written should it ever come,
// share the closing message about the program folder.
QString failureMessage(text::IniFile::WriteResult::Status status)
{
    switch (status) {
    case text::IniFile::WriteResult::UnkeptBytes:
        return QStringLiteral("设置保存失败！设置文件 config.ini 含有本程序无法原样保留的字节，文件未作改动。");
    case text::IniFile::WriteResult::DiskFull:
        return QStringLiteral("设置保存失败！") + data::diskFullSentence();
    case text::IniFile::WriteResult::NotWritable:
    case text::IniFile::WriteResult::Written: // not a failure; never asked
        break;
    }
    return QStringLiteral("设置保存失败！请检查程序目录是否可写。");
}

} // namespace

void SettingsWindow::confirm()
{
    // A settings file that cannot be written, or not without losing what it holds, must not
    // be reported as saved; nor a file refused for its content blamed on the folder.
    const text::IniFile::WriteResult saved = saveSettings();
    // A false result means the file was not written; the status then tells which message fits.
    if (!saved) {
        ui::plainBox(this, QStringLiteral("告警 :NO"), failureMessage(saved.status), ui::Icon::Warning);
        return;
    }
    ui::plainBox(this, QStringLiteral("OK"), QStringLiteral("设置成功!"));
}

} // namespace app
