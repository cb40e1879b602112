#pragma once
// The mode radios of an editing window (add, modify, delete...): one exclusive group, the first
// ticked when the window opens. A window numbers its modes in the order it gives them.

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QHBoxLayout;
class QLineEdit;
class QRadioButton;
class QButtonGroup;
class QWidget;

namespace ui {

class ModeGroup : public QObject {
    Q_OBJECT
public:
    struct Mode {
        const char* name;
        QString caption;
    };
    static constexpr int None = -1;

    ModeGroup(QWidget* window, const QList<Mode>& modes);

    // The ticked mode, None when the operator's last action left none ticked.
    int current() const;
    bool is(int mode) const { return current() == mode; }
    // Leaves no mode ticked, as a refused modify does.
    void untick();
    QRadioButton* radio(int mode) const { return radios_.at(mode); }

    // Runs `action` whenever the operator clicks the mode's radio.
    void onClicked(int mode, std::function<void()> action);
    // The box turns read-only on a click on `readOnlyMode` and writable again on a click on
    // `writableMode`; other modes leave it as it is.
    void readOnlyBetween(QLineEdit* box, int readOnlyMode, int writableMode);

    // The radios side by side.
    QHBoxLayout* row() const;

private:
    QButtonGroup* group_;
    QList<QRadioButton*> radios_;
};

} // namespace ui
