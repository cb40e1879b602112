#pragma once
// The update notes, read-only.

#include <QDialog>

namespace app {

class UpdateNotesWindow : public QDialog {
    Q_OBJECT
public:
    explicit UpdateNotesWindow(QWidget* parent);
};

} // namespace app
