#include "app/settings_window.h"

#include "data/settings.h"
#include "ui/form.h"
#include "ui/message_service.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace app {

SettingsWindow::SettingsWindow(data::AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("SettingsWindow"));
    setFixedSize(467, 482);
    ui::captionBar(this, QStringLiteral("系统设置"));
    const auto row = [this](const char* labelName, const QString& caption, const char* boxName,
                            int labelTop, int boxTop) {
        QLabel* label = ui::label(this, labelName, caption, {32, labelTop, 99, 25});
        return ui::edit(this, boxName, {131, boxTop, 309, 32}, label);
    };
    title_ = row("标签EX5", QStringLiteral("单据名称："), "编辑框_单据名称", 63, 60);
    top_ = row("标签EX2", QStringLiteral("单据顶部："), "编辑框_单据顶部", 99, 96);
    footer1_ = row("标签EX7", QStringLiteral("单据下1："), "编辑框_单据下1", 135, 132);
    footer2_ = row("标签EX8", QStringLiteral("单据下2："), "编辑框_单据下2", 171, 168);
    footer3_ = row("标签EX9", QStringLiteral("单据下3："), "编辑框_单据下3", 208, 205);
    stockDecrement_ = ui::checkBox(this, "选择框EX1", QStringLiteral("开启库存自减"), {32, 248, 104, 24});
    QPushButton* ok = ui::button(this, "按钮_确定", QStringLiteral("确定"), {365, 419, 72, 34});
    connect(ok, &QPushButton::clicked, this, &SettingsWindow::confirm);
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

bool SettingsWindow::saveSettings()
{
    const data::Settings settings(context_);
    return settings.writeBillTexts(
               {top_->text(), title_->text(), footer1_->text(), footer2_->text(), footer3_->text()})
           && settings.writeStockDecrement(stockDecrement_->isChecked());
}

void SettingsWindow::confirm()
{
    // A settings file that cannot be written must not be reported as saved.
    if (!saveSettings()) {
        ui::plainBox(this, QStringLiteral("告警 :NO"),
                     QStringLiteral("设置保存失败！请检查程序目录是否可写。"), ui::Icon::Warning);
        return;
    }
    ui::plainBox(this, QStringLiteral("OK"), QStringLiteral("设置成功!"));
}

} // namespace app
