#include "app/log_window.h"

#include "data/log_queries.h"
#include "data/search/log_search.h"
#include "text/date_text.h"
#include "ui/change.h"
#include "ui/combo.h"
#include "ui/form.h"
#include "ui/message_service.h"
#include "ui/multi_column_list.h"
#include "ui/list_columns.h"
#include "ui/pager.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace app {
namespace {

const QString BoxFormat = QStringLiteral("yyyy-MM-dd HH:mm");

// The log's columns, declared once.
const ui::ListColumns& logColumns()
{
    static const ui::ListColumns columns{{QStringLiteral("id"), 80, QStringLiteral("id")},
                                         {QStringLiteral("操作员"), 110, QStringLiteral("name")},
                                         {QStringLiteral("时间"), 130, QStringLiteral("time"), text::localFromUtcStamp},
                                         {QStringLiteral("内容"), 400, QStringLiteral("txt")}};
    return columns;
}

// The caption of the date range, laid under both date boxes: its first word shows before the
// first box and its last word after it, in the gap before the second. Its blanks are narrower
// than a box, so the plain text would put the last word under the first box.
class RangeCaption : public QLabel {
public:
    // Between the first box and the last word, and between each word and its box.
    static constexpr int Gap = 3;

    RangeCaption(const QString& text, QWidget* firstBox, QWidget* parent)
        : QLabel(text, parent), firstBox_(firstBox)
    {
    }

    QString head() const { return text().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty); }
    QString tail() const { return text().section(QLatin1Char(' '), -1, -1, QString::SectionSkipEmpty); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QRect area = contentsRect();
        const int flags = Qt::AlignLeft | Qt::AlignVCenter;
        style()->drawItemText(&painter, area, flags, palette(), isEnabled(), head(), foregroundRole());
        area.setLeft(firstBox_->geometry().right() + 1 - x() + Gap);
        style()->drawItemText(&painter, area, flags, palette(), isEnabled(), tail(), foregroundRole());
    }

private:
    QWidget* firstBox_;
};

} // namespace

LogWindow::LogWindow(data::AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("LogWindow"));
    setWindowTitle(QStringLiteral("操作日记"));
    setFixedSize(770, 549);

    auto* group = new QGroupBox(QStringLiteral("查询操作"), this);
    group->setObjectName(QStringLiteral("分组框1"));
    QLabel* operatorCaption = ui::label(group, "标签1", QStringLiteral("操作员："), {});
    operatorBox_ = ui::combo(group, "组合框1", {}, operatorCaption);
    operatorBox_->setMinimumWidth(104);
    // One caption serves both boxes, so each gets its own part of it as its name.
    fromBox_ = ui::dateBox(group, "日期框1", {});
    auto* rangeCaption = new RangeCaption(
        QStringLiteral("时间从：") + QString(16, QLatin1Char(' ')) + QStringLiteral("到："), fromBox_, group);
    rangeCaption->setObjectName(QStringLiteral("标签2"));
    // Under the boxes, so that a click on a box reaches it.
    rangeCaption->lower();
    toBox_ = ui::dateBox(group, "日期框2", {});
    rangeCaption->setBuddy(fromBox_);
    ui::accessibleName(fromBox_, QStringLiteral("时间从"));
    ui::accessibleName(toBox_, QStringLiteral("到"));
    QLabel* contentCaption = ui::label(group, "标签3", QStringLiteral("内容："), {});
    contentBox_ = ui::edit(group, "编辑框1", {}, contentCaption);
    QPushButton* search = ui::button(group, "按钮_搜索", QStringLiteral("搜索"), {});
    search->setFixedSize(56, 24);

    // The boxes show minutes: start them on the current minute, so that a purge's log text
    // names no seconds the operator could not see. Without arrows the boxes are no wider than
    // their text; the keyboard and the wheel still change them.
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    for (QDateTimeEdit* box : {fromBox_, toBox_}) {
        box->setDisplayFormat(BoxFormat);
        box->setCalendarPopup(false);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setDateTime(now);
        box->setFixedWidth(box->sizeHint().width());
    }

    // The range caption runs under both boxes, which sit after its first and its last word.
    const int gap = RangeCaption::Gap;
    const QFontMetrics metrics(rangeCaption->font());
    auto* range = new QGridLayout;
    range->setHorizontalSpacing(0);
    range->addWidget(rangeCaption, 0, 0, 1, 4);
    range->addWidget(fromBox_, 0, 1);
    range->addWidget(toBox_, 0, 3);
    range->setColumnMinimumWidth(0, metrics.horizontalAdvance(rangeCaption->head()) + gap);
    range->setColumnMinimumWidth(2, gap + metrics.horizontalAdvance(rangeCaption->tail()) + gap);

    auto* query = new QHBoxLayout(group);
    query->setContentsMargins(7, 4, 8, 6);
    query->setSpacing(2);
    query->addWidget(operatorCaption);
    query->addWidget(operatorBox_);
    query->addSpacing(8);
    query->addLayout(range);
    query->addSpacing(8);
    query->addWidget(contentCaption);
    query->addWidget(contentBox_, 1);
    query->addSpacing(10);
    query->addWidget(search);

    list_ = new ui::MultiColumnList(this);
    list_->setObjectName(QStringLiteral("超级列表框1"));
    logColumns().setUp(list_);
    ui::accessibleName(list_, QStringLiteral("操作日记列表"));
    list_->viewport()->installEventFilter(this);

    editMenu_ = new QMenu(QStringLiteral("编辑"), this);
    editMenu_->setObjectName(QStringLiteral("编辑"));
    QAction* copy = editMenu_->addAction(QStringLiteral("复制内容"));
    connect(copy, &QAction::triggered, this, &LogWindow::copyLogRow);

    QPushButton* purge = ui::button(this, "按钮_删除日记", QStringLiteral("删除日记"), {});
    pages_ = new ui::Pager(context_, this, data::logPageLayout(),
                           ui::Pager::Labels::PageLabelOnly, [this](data::RecordSet& rows) {
                               logColumns().fill(list_, rows);
                           });

    // The page controls stay centred under the list whether or not the purge button shows.
    auto* bottom = new QGridLayout;
    bottom->addWidget(purge, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    bottom->addLayout(pages_->row(), 0, 1);
    bottom->setColumnStretch(0, 1);
    bottom->setColumnStretch(2, 1);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(11, 11, 11, 11);
    window->setSpacing(6);
    window->addWidget(group);
    window->addWidget(list_, 1);
    window->addLayout(bottom);

    purge->setHidden(!context_.user.isSuperUser() && !context_.user.isAdministrator());

    connect(search, &QPushButton::clicked, this, &LogWindow::searchLog);
    connect(purge, &QPushButton::clicked, this, &LogWindow::purgeOldLogs);

    loadOperatorCombo();
    pages_->list(data::logStartListing());
}

void LogWindow::loadOperatorCombo()
{
    operatorBox_->clear();
    data::RecordSet names = context_.db.query(data::logOperatorNamesQuery());
    while (names.next())
        operatorBox_->addItem(names.read(QStringLiteral("name")));
    // Adding items chooses the first; the filter starts empty.
    ui::chooseNone(operatorBox_);
}

void LogWindow::searchLog()
{
    pages_->list(data::logSearch(context_.db, fromBox_->date(), toBox_->date(), ui::editText(operatorBox_),
                                 contentBox_->text()));
}

void LogWindow::purgeOldLogs()
{
    const QDate limitDate = toBox_->date().addDays(-16);
    const QTime limitTime = toBox_->time();
    const data::Sql purge = data::logPurgeStatement(limitDate);
    const QString logText = QStringLiteral("删除了,") + text::chineseDateTime(limitDate, limitTime)
                            + QStringLiteral("以前的日记:");
    if (ui::plainBox(this, QStringLiteral("告警 :"), QStringLiteral("删除后不可返回！是否继续。"),
                     ui::Icon::Warning, ui::PlainButtons::OkCancel)
        != ui::PlainAnswer::Ok)
        return;
    if (!ui::runLoggedChange(context_.db, purge, context_.user.name, logText, this,
                             ui::FailureBox::PlainAlarm, ui::SuccessBox::None))
        return;
    pages_->list(data::logStartListing());
    ui::plainBox(this, QStringLiteral("告警 :YES"), QStringLiteral("日记删除成功!"),
                 ui::Icon::Information);
}

QString LogWindow::shown(int row, const char* source) const
{
    return logColumns().text(list_, row, QString::fromUtf8(source));
}

void LogWindow::copyLogRow()
{
    const int row = list_->selectedRow();
    if (row == 0)
        return;
    QGuiApplication::clipboard()->setText(
        QStringLiteral("ID:") + shown(row, "id") + QStringLiteral(",操作员：") + shown(row, "name")
        + QStringLiteral(",时间：") + shown(row, "time") + QStringLiteral(",操作内容：") + shown(row, "txt"));
    ui::plainBox(this, QStringLiteral("OK"), QStringLiteral("复制成功"), ui::Icon::None);
}

bool LogWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && list_->selectedRow() != 0)
            editMenu_->popup(mouse->globalPosition().toPoint());
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace app
