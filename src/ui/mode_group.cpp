/*
 * Groups a window's mode radios in one QButtonGroup whose ids are their positions in the list
 * given, so mode numbers, current() and radio() all count from 0 in that order.
 */
#include "ui/mode_group.h"

#include "ui/form.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace ui {

ModeGroup::ModeGroup(QWidget* window, const QList<Mode>& modes)
    : QObject(window), group_(new QButtonGroup(this))
{
    for (const Mode& mode : modes) {
        QRadioButton* r = ui::radio(window, mode.name, mode.caption, {});
        group_->addButton(r, int(radios_.size()));
        radios_ << r;
    }
    if (!radios_.isEmpty())
        radios_.first()->setChecked(true);
}

int ModeGroup::current() const
{
    // checkedId gives −1 when no radio is ticked, the value of None.
    return group_->checkedId();
}

void ModeGroup::untick()
{
    // An exclusive group keeps one radio ticked; it lets go only while it is not exclusive.
    group_->setExclusive(false);
    for (QRadioButton* r : radios_)
        r->setChecked(false);
    group_->setExclusive(true);
}

void ModeGroup::onClicked(int mode, std::function<void()> action)
{
    // at() needs a mode in range, and the connection ends with this group. clicked comes from the
    // operator's click, not from setChecked, so untick and the constructor's tick run no action.
    connect(radios_.at(mode), &QRadioButton::clicked, this, std::move(action));
}

void ModeGroup::readOnlyBetween(QLineEdit* box, int readOnlyMode, int writableMode)
{
    onClicked(readOnlyMode, [box] { box->setReadOnly(true); });
    onClicked(writableMode, [box] { box->setReadOnly(false); });
}

QHBoxLayout* ModeGroup::row() const
{
    // Each call makes a new layout and moves the radios into it; the layout that takes it owns it.
    auto* row = new QHBoxLayout;
    row->setSpacing(21);
    for (QRadioButton* r : radios_) {
        r->setMinimumWidth(77);
        row->addWidget(r);
    }
    row->addStretch(1);
    return row;
}

} // namespace ui
