#pragma once
// Loading windows: modally (the call returns when the window has closed) or beside their
// parent. A window already loaded is brought forward instead of being made a second time.

#include <QDialog>
#include <QWidget>

namespace ui {

// The open window of a class, or nullptr.
QWidget* findLoaded(const QMetaObject& type);
void bringForward(QWidget* window);

template <class W> W* loaded()
{
    return static_cast<W*>(findLoaded(W::staticMetaObject));
}

template <class W> bool isLoaded()
{
    return loaded<W>() != nullptr;
}

// `make` creates the window (with its parent); it runs only when none is loaded. An
// application-modal window blocks every other window; a window-modal one blocks its parent's
// window and the windows made with that parent, but not a window loaded beside with no parent.
template <class W, class Make> void loadModal(Make make, Qt::WindowModality modality = Qt::ApplicationModal)
{
    if (W* open = loaded<W>()) {
        bringForward(open);
        return;
    }
    W* window = make();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(modality);
    window->exec();
}

template <class W, class Make> W* loadBeside(Make make)
{
    if (W* open = loaded<W>()) {
        bringForward(open);
        return open;
    }
    W* window = make();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

} // namespace ui
