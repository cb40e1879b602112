/*
 * Read-only dialog that joins the built-in note lines with newlines into a plain text box under a
 * caption, with a button that closes it.
 */
#include "app/update_notes_window.h"

#include "ui/form.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace app {
namespace {

// Each element becomes one line of the text, in this order; a new note is added as another
// element.
const char* const Notes[] = {
    "2017.10.24",
    "1.增加了商品入库",
    "2.商品销售增加库存自减选项",
    "3.会员选择与商品选择查询条件不用每次都选",
    "4.修复了管理员下操作日记内删除日记不可用。",
    "5.修复了管理员打开错误",
    "6.修复了商品列表金额显示错误",
    "7.",
    "2016.3.14",
    "1.本次更新版本为2.2",
    "2.消费明细内增加合计金额统计.",
    "3.明细账内增加合计金额统计.",
    "4.明细账内增加用户签单修改及签单登记.",
    "5.首页增加更新日记按钮功能.",
    "6.修复登录错误窗口连续弹问题.",
};

} // namespace

UpdateNotesWindow::UpdateNotesWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UpdateNotesWindow"));
    setFixedSize(462, 596);
    QBoxLayout* content = ui::captionedLayout(this, QStringLiteral("更新日记"));
    content->setContentsMargins(14, 5, 14, 17);
    content->setSpacing(2);
    QLabel* caption = ui::label(this, "标签EX10", QStringLiteral("更新内容："), {});
    caption->setFixedHeight(22);
    QPlainTextEdit* notes = ui::textArea(this, "编辑框_更新日记", {}, caption);
    QPushButton* ok = ui::button(this, "按钮_确定", QStringLiteral("确定"), {});
    ok->setFixedSize(77, 34);
    // The caption over the notes, which take the window's height; the button below at the right.
    content->addWidget(caption);
    content->addWidget(notes, 1);
    content->addSpacing(7);
    content->addWidget(ok, 0, Qt::AlignRight);
    QStringList lines;
    // fromUtf8 reads each literal's bytes as UTF-8.
    for (const char* line : Notes)
        lines << QString::fromUtf8(line);
    notes->setPlainText(lines.join(QLatin1Char('\n')));
    // Set after filling, so the operator can scroll and select but not edit.
    notes->setReadOnly(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
}

} // namespace app
