#include "app/log_window.h"

#include "data/change_script.h"
#include "ui/change.h"
#include "ui/combo.h"
#include "ui/form.h"
#include "ui/message_service.h"
#include "ui/multi_column_list.h"
#include "ui/paged_list.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace app {
namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString BoxFormat = QStringLiteral("yyyy-MM-dd HH:mm");

// The runtime's long date text: 2017年10月9日, then the time of day when it is not midnight,
// with trailing zero parts left out (14时, 14时30分, 14时0分5秒).
QString chineseDateTime(const QDate& date, const QTime& time)
{
    QString text = QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
    const int h = time.hour(), m = time.minute(), s = time.second();
    if (h == 0 && m == 0 && s == 0)
        return text;
    text += QString::number(h) + QStringLiteral("时");
    if (m != 0 || s != 0)
        text += QString::number(m) + QStringLiteral("分");
    if (s != 0)
        text += QString::number(s) + QStringLiteral("秒");
    return text;
}

} // namespace

LogWindow::LogWindow(data::AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("LogWindow"));
    setWindowTitle(QStringLiteral("操作日记"));
    setFixedSize(770, 549);

    auto* group = new QGroupBox(QStringLiteral("查询操作"), this);
    group->setObjectName(QStringLiteral("分组框1"));
    group->setGeometry(11, 16, 741, 56);
    QLabel* operatorCaption = ui::label(group, "标签1", QStringLiteral("操作员："), {7, 24, 45, 19});
    operatorBox_ = ui::combo(group, "组合框1", {53, 24, 104, 20}, operatorCaption);
    QLabel* rangeCaption = ui::label(group, "标签2",
                                     QStringLiteral("时间从：") + QString(16, QLatin1Char(' '))
                                         + QStringLiteral("到："),
                                     {168, 24, 173, 19});
    // One caption serves both boxes, so each gets its own part of it as its name.
    fromBox_ = ui::dateBox(group, "日期框1", {214, 24, 93, 20});
    toBox_ = ui::dateBox(group, "日期框2", {333, 24, 93, 20});
    // Its blanks were measured for a wider blank than this font's: spread the letters so that
    // "到：" stands in the gap between the two boxes instead of under the first.
    const QString head = rangeCaption->text().chopped(2);
    QFont spread = rangeCaption->font();
    const int gap = fromBox_->geometry().right() + 2 - rangeCaption->x();
    spread.setLetterSpacing(QFont::AbsoluteSpacing,
                            qMax(0.0, double(gap - QFontMetrics(spread).horizontalAdvance(head)) / head.size()));
    rangeCaption->setFont(spread);
    rangeCaption->setBuddy(fromBox_);
    ui::accessibleName(fromBox_, QStringLiteral("时间从"));
    ui::accessibleName(toBox_, QStringLiteral("到"));
    QLabel* contentCaption = ui::label(group, "标签3", QStringLiteral("内容："), {436, 24, 37, 19});
    contentBox_ = ui::edit(group, "编辑框1", {471, 24, 183, 20}, contentCaption);
    QPushButton* search = ui::button(group, "按钮_搜索", QStringLiteral("搜索"), {672, 22, 56, 24});

    list_ = new ui::MultiColumnList(this);
    list_->setObjectName(QStringLiteral("超级列表框1"));
    list_->setGeometry(11, 77, 741, 395);
    list_->setColumns({{QStringLiteral("id"), 80},
                       {QStringLiteral("操作员"), 110},
                       {QStringLiteral("时间"), 130},
                       {QStringLiteral("内容"), 400}});
    ui::accessibleName(list_, QStringLiteral("操作日记列表"));
    list_->viewport()->installEventFilter(this);

    editMenu_ = new QMenu(QStringLiteral("编辑"), this);
    editMenu_->setObjectName(QStringLiteral("编辑"));
    QAction* copy = editMenu_->addAction(QStringLiteral("复制内容"));
    connect(copy, &QAction::triggered, this, &LogWindow::copyLogRow);

    QPushButton* purge =
        ui::button(this, "按钮_删除日记", QStringLiteral("删除日记"), {14, 479, 56, 24});
    QPushButton* first = ui::button(this, "按钮_首", QStringLiteral("首"), {218, 479, 32, 27});
    QPushButton* previous = ui::button(this, "按钮_上", QStringLiteral("<"), {254, 479, 32, 27});
    QLabel* pageLabel = ui::label(this, "标签_当前", QStringLiteral("0"), {287, 484, 178, 17});
    pageLabel->setAlignment(Qt::AlignCenter);
    QPushButton* next = ui::button(this, "按钮_下", QStringLiteral(">"), {466, 479, 32, 27});
    QPushButton* last = ui::button(this, "按钮_尾", QStringLiteral("尾"), {502, 479, 32, 27});
    ui::accessibleName(pageLabel, QStringLiteral("页码"));

    // The boxes show minutes: start them on the current minute, so that a purge's log text
    // names no seconds the operator could not see. Without arrows the narrow boxes show
    // their whole text; the keyboard and the wheel still change them.
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    for (QDateTimeEdit* box : {fromBox_, toBox_}) {
        box->setDisplayFormat(BoxFormat);
        box->setCalendarPopup(false);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setDateTime(now);
        QFont small = box->font();
        small.setPixelSize(9);
        box->setFont(small);
        box->setStyleSheet(QStringLiteral("QDateTimeEdit { padding: 0px; }"));
    }

    purge->setHidden(context_.user.permission != data::SuperUserCode
                     && context_.user.role != QStringLiteral("管理员"));

    pages_ = new ui::PagedList(
        context_.db, context_.pageState(QStringLiteral("LogWindow")),
        data::PageSpec{28, QStringLiteral(" order by id desc")}, pageLabel, nullptr,
        [this](data::RecordSet& rows) {
            ui::fillList(list_, rows,
                         {{QStringLiteral("id")}, {QStringLiteral("name")},
                          {QStringLiteral("time")}, {QStringLiteral("txt")}});
        },
        this);
    pages_->connectButtons(first, previous, next, last);
    connect(search, &QPushButton::clicked, this, &LogWindow::searchLog);
    connect(purge, &QPushButton::clicked, this, &LogWindow::purgeOldLogs);

    loadOperatorCombo();
    pages_->list(data::Sql(QStringLiteral("select * from log")));
}

data::Sql LogWindow::operatorNamesQuery()
{
    // The distinct names in order, as "select name from log group by name" gives them, but
    // found by stepping from one name to the next through the name index: a log of millions
    // of rows holds only a handful of operators.
    return data::Sql(QStringLiteral(
        "with recursive operators(name) as ("
        " select min(name) from log"
        " union all"
        " select (select min(name) from log where name > operators.name) from operators"
        "  where operators.name is not null)"
        " select name from operators where name is not null"));
}

void LogWindow::loadOperatorCombo()
{
    operatorBox_->clear();
    data::RecordSet names = context_.db.query(operatorNamesQuery());
    while (names.next())
        operatorBox_->addItem(names.read(QStringLiteral("name")));
    // Adding items chooses the first; the filter starts empty.
    ui::chooseNone(operatorBox_);
}

void LogWindow::searchLog()
{
    // The to-date's own day counts in full: the stamps hold a time of day, so the bare date
    // would sort before every row of that day.
    data::Sql statement(QStringLiteral("select * from log where (time between ? and ?)"),
                        {fromBox_->date().toString(DateFormat),
                         toBox_->date().toString(DateFormat) + QStringLiteral(" 23:59:59")});
    const QString operatorName = ui::editText(operatorBox_);
    if (!operatorName.isEmpty())
        statement.append(QStringLiteral(" and name=?"), {operatorName});
    const QString content = contentBox_->text();
    if (!content.isEmpty())
        statement.append(QStringLiteral(" and txt like '%' || ? || '%'"), {content});
    pages_->list(statement);
}

void LogWindow::purgeOldLogs()
{
    const QDate limitDate = toBox_->date().addDays(-16);
    const QTime limitTime = toBox_->time();
    const data::Sql purge(QStringLiteral("delete from log where time <= ?"),
                          {limitDate.toString(DateFormat)});
    const QString logText = QStringLiteral("删除了,") + chineseDateTime(limitDate, limitTime)
                            + QStringLiteral("以前的日记:");
    if (ui::plainBox(this, QStringLiteral("告警 :"), QStringLiteral("删除后不可返回！是否继续。"),
                     ui::Icon::Warning, ui::PlainButtons::OkCancel)
        != ui::PlainAnswer::Ok)
        return;
    if (!ui::runLoggedChange(context_.db, purge, context_.user.name, logText, this,
                             ui::FailureBox::PlainAlarm, ui::SuccessBox::None))
        return;
    pages_->list(data::Sql(QStringLiteral("select * from log")));
    ui::plainBox(this, QStringLiteral("告警 :YES"), QStringLiteral("日记删除成功!"),
                 ui::Icon::Information);
}

void LogWindow::copyLogRow()
{
    const int row = list_->selectedRow();
    if (row == 0)
        return;
    QGuiApplication::clipboard()->setText(
        QStringLiteral("ID:") + list_->cell(row, 1) + QStringLiteral(",操作员：") + list_->cell(row, 2)
        + QStringLiteral(",时间：") + list_->cell(row, 3) + QStringLiteral(",操作内容：")
        + list_->cell(row, 4));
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
