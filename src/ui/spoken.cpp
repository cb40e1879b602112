#include "ui/spoken.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace ui {
namespace {

// How long the focus may take to move (a closing window's parent is activated by the window
// manager) before the control holding it is the one to speak.
constexpr int SettleMs = 300;
// An announcement no control took by then is dropped: no window of the program took the focus.
constexpr int GiveUpMs = 3000;

class Announcer : public QObject {
public:
    Announcer()
    {
        settle_.setSingleShot(true);
        settle_.setInterval(SettleMs);
        connect(&settle_, &QTimer::timeout, this, [this] { giveToFocus(); });
        giveUp_.setSingleShot(true);
        giveUp_.setInterval(GiveUpMs);
        connect(&giveUp_, &QTimer::timeout, this, [this] {
            pending_.clear();
            unwatchWhenIdle();
        });
    }

    void announce(const QString& text)
    {
        pending_ = text;
        watch();
        settle_.start();
        giveUp_.start();
    }

    QString pending() const { return pending_; }

    // The control's own text, kept aside while it speaks an announcement; false when it speaks
    // none.
    bool keepAside(QWidget* control, const QString& text)
    {
        if (holder_ != control)
            return false;
        own_ = text;
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && !pending_.isEmpty())
            // Once the reader has been told of the new focus, so that the text comes after it.
            QTimer::singleShot(0, this, [this] { giveToFocus(); });
        else if (event->type() == QEvent::FocusOut && watched == holder_)
            giveBack();
        return false;
    }

private:
    void giveToFocus()
    {
        QWidget* focus = QApplication::focusWidget();
        if (pending_.isEmpty() || !focus || !focus->isActiveWindow())
            return;
        giveBack();
        const QString text = std::exchange(pending_, QString());
        settle_.stop();
        giveUp_.stop();
        if (focus->accessibleDescription() != text) {
            holder_ = focus;
            own_ = focus->accessibleDescription();
            focus->setAccessibleDescription(text);
        }
        unwatchWhenIdle();
    }

    void giveBack()
    {
        if (holder_)
            holder_->setAccessibleDescription(own_);
        holder_ = nullptr;
        own_.clear();
        unwatchWhenIdle();
    }

    void watch()
    {
        if (!watching_)
            qApp->installEventFilter(this);
        watching_ = true;
    }

    void unwatchWhenIdle()
    {
        if (watching_ && pending_.isEmpty() && !holder_) {
            qApp->removeEventFilter(this);
            watching_ = false;
        }
    }

    QString pending_;
    QPointer<QWidget> holder_;
    QString own_;
    QTimer settle_;
    QTimer giveUp_;
    bool watching_ = false;
};

Announcer& announcer()
{
    // Lives as long as the program: it may still hold a control's text when a window closes.
    static auto* one = new Announcer;
    return *one;
}

} // namespace

void speakWith(std::initializer_list<QWidget*> controls, const QString& text)
{
    for (QWidget* control : controls) {
        if (announcer().keepAside(control, text))
            continue;
        // An equal text is not announced again by the control holding the focus.
        if (control->accessibleDescription() != text)
            control->setAccessibleDescription(text);
    }
}

void announce(const QString& text)
{
    announcer().announce(text);
}

QString pendingAnnouncement()
{
    return announcer().pending();
}

} // namespace ui
