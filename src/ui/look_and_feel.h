#pragma once

class QApplication;

namespace ui {

// Chinese texts on Qt's own buttons and dialogs, the style and icon every window uses, combo
// boxes announced by their captions and entries, and passwords kept from screen readers.
void setUpLookAndFeel(QApplication& application);

} // namespace ui
