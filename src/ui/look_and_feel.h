#pragma once

class QApplication;

namespace ui {

// Chinese texts on Qt's own buttons and dialogs, and the style and icon every window uses.
void setUpLookAndFeel(QApplication& application);

} // namespace ui
