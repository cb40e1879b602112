#include "ui/accessible_combo.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

#include <utility>

namespace ui {
namespace {

class AccessibleCombo : public QAccessibleWidget {
public:
    explicit AccessibleCombo(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override
    {
        const auto* combo = static_cast<const QComboBox*>(widget());
        if (kind == QAccessible::Value)
            return combo->isEditable() && combo->lineEdit() ? combo->lineEdit()->text() : combo->currentText();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* comboInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("QComboBox"))
        if (auto* combo = qobject_cast<QComboBox*>(object))
            return new AccessibleCombo(combo);
    return nullptr;
}

} // namespace

void announceCombosByCaption()
{
    static bool installed = false;
    if (!std::exchange(installed, true))
        QAccessible::installFactory(comboInterface);
}

} // namespace ui
