#pragma once
// What a screen reader says beyond what a window shows: the figures an operator who cannot see
// the screen needs (a total, an amount due) and the outcome of a step (a line added), spoken
// without searching the screen. Both ride on a control's accessible description, which a
// reader speaks after the control's name and value when the control takes the focus, and at
// once when it changes while the control holds the focus. Nothing shown changes.

#include <QString>

#include <initializer_list>

class QWidget;

namespace ui {

// Each of these controls speaks `text` from now on, when it takes the focus; the one holding the
// focus speaks it at once if it is new.
void speakWith(std::initializer_list<QWidget*> controls, const QString& text);

// Spoken once, by the control that takes the focus next (when a window closes, the control the
// focus returns to), or by the control that holds it when the focus does not move within a
// moment; that control gives the text up when it loses the focus. A later announcement replaces
// one not yet spoken.
void announce(const QString& text);

// The announcement waiting for the focus, empty when there is none.
QString pendingAnnouncement();

} // namespace ui
