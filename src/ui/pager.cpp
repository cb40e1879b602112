/*
 * Builds a window's page buttons and labels and lists queries one page at a time through
 * data::listPage, passing the rows to the window's fill routine. The page state comes from the
 * application context, keyed by the window's class, so it outlives the window. list and search
 * count rows afresh, while the page buttons only move within the count kept from the last listing.
 */
#include "ui/pager.h"

#include "ui/form.h"
#include "ui/list_failure.h"
#include "ui/spoken.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace ui {
namespace {

QPushButton* pageButton(QWidget* window, const char* name, const QString& caption)
{
    QPushButton* b = button(window, name, caption, {});
    b->setFixedSize(32, 27);
    return b;
}

// Both labels read "0" until the first listing. They carry no fixed accessible name: a screen
// reader announces what they show.
QLabel* pageText(QWidget* window, const char* name)
{
    QLabel* l = label(window, name, QStringLiteral("0"), {});
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

Pager::Pager(data::AppContext& context, QWidget* window, data::PageLayout layout, Labels labels,
             Fill fill)
    : QObject(window), db_(context.db), state_(context.pageState(*window->metaObject())),
      layout_(std::move(layout)), fill_(std::move(fill)), window_(window)
{
    // The controls are made in the order they sit in the row, which Qt's default focus order
    // follows.
    first_ = pageButton(window, "按钮_首", QStringLiteral("首"));
    previous_ = pageButton(window, "按钮_上", QStringLiteral("<"));
    if (labels == Labels::WithPageNumber) {
        pageNumberLabel_ = pageText(window, "标签_当前");
        pageNumberLabel_->setMinimumWidth(40);
        pageLabel_ = pageText(window, "标签_总数");
    } else {
        pageLabel_ = pageText(window, "标签_当前");
    }
    pageLabel_->setMinimumWidth(178);
    next_ = pageButton(window, "按钮_下", QStringLiteral(">"));
    last_ = pageButton(window, "按钮_尾", QStringLiteral("尾"));

    connect(first_, &QPushButton::clicked, this, [this] { move(data::PageMove::First); });
    connect(previous_, &QPushButton::clicked, this, [this] { move(data::PageMove::Previous); });
    connect(next_, &QPushButton::clicked, this, [this] { move(data::PageMove::Next); });
    connect(last_, &QPushButton::clicked, this, [this] { move(data::PageMove::Last); });
}

QHBoxLayout* Pager::row()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(first_);
    row->addWidget(previous_);
    // The centre slot holds the page number when there is one, otherwise the whole page label.
    row->addWidget(pageNumberLabel_ ? pageNumberLabel_ : pageLabel_);
    row->addWidget(next_);
    row->addWidget(last_);
    if (pageNumberLabel_) {
        row->addSpacing(8);
        row->addWidget(pageLabel_);
    }
    return row;
}

void Pager::search(const data::Listing& listing)
{
    // Only a listing that was read and found no rows is announced: a failed one has already said
    // why in a box.
    if (show(listing, data::Count::Afresh) && state_.rowCount == 0)
        announce(QStringLiteral("没有找到记录"));
}

bool Pager::show(const data::Listing& listing, data::Count count)
{
    data::Page page = data::listPage(db_, state_, listing, layout_, count);
    if (page.errorCode != 0) {
        // A list that could not be read is not an empty shop: it says so, and shows no rows
        // and no counts it does not know.
        pageLabel_->setText(QStringLiteral("读取失败"));
        if (pageNumberLabel_)
            pageNumberLabel_->setText(QString());
        // The page's rows are still passed on, so the fill routine empties the list rather than
        // leaving the last page's rows in it.
        fill_(page.rows);
        sayListUnread(window_, page.errorCode);
        return false;
    }
    pageLabel_->setText(page.label());
    if (pageNumberLabel_)
        pageNumberLabel_->setText(QString::number(page.number));
    fill_(page.rows);
    return true;
}

void Pager::move(data::PageMove move)
{
    data::movePage(state_, move);
    // Count::Kept pages through the rows counted last, without counting the current listing again.
    show(data::Listing(state_.current), data::Count::Kept);
}

} // namespace ui
