#pragma once

class QApplication;

namespace ui {

// Chinese texts on Qt's own buttons and dialogs, the style and icon every window uses, and
// combo boxes announced by their captions.
void setUpLookAndFeel(QApplication& application);

} // namespace ui
