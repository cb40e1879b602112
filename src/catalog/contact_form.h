#pragma once
// What the member and supplier windows share: the paged list on the left, the edit panel on
// the right with its add and modify radios, its captioned boxes and the search, OK and delete
// buttons, and the page controls under the list. A window supplies its boxes, columns,
// statements, log texts and refusal texts; the order of the checks and of the box and the
// relist after a change is the same in both.

#include "data/app_context.h"
#include "data/paging.h"
#include "ui/field_grid.h"
#include "ui/list_fill.h"

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace ui {
class ModeGroup;
class MultiColumnList;
class Pager;
}

namespace catalog {

class ContactForm : public QDialog {
    Q_OBJECT
public:
    // The radios, in the order they stand.
    enum Mode { Add, Modify };

    // The refusals every such window shows under the title "告警 ！".
    static inline const QString Alarm = QStringLiteral("告警 ！");
    static inline const QString NoRowToModify = QStringLiteral("请选中需要修改的记录！");
    static inline const QString NoRowToDelete = QStringLiteral("请选中需要删除的会员！");
    static inline const QString NoMode = QStringLiteral("请选择新增或修改！");
    static inline const QString NoDeleteRight = QStringLiteral("您没有删除权限！");

public slots:
    // 确定: adds or modifies as the ticked radio says, after the window's checks.
    void applyChange();
    // 删: deletes the selected row after a confirmation; only the super user may.
    void deleteSelected();
    // 搜索: lists the rows matching the search fields.
    void search();

protected:
    struct Texts {
        QString title;          // the caption bar's
        QString addCaption;     // the radios'
        QString modifyCaption;
        QString listName;       // what a screen reader calls the list
        QString required;       // the refusal of an empty required box, under "OK ！"
    };
    // A data statement and the text of its log row.
    struct Change {
        data::Sql statement;
        QString logText;
    };

    ContactForm(data::AppContext& context, QWidget* parent, const char* objectName,
                  const Texts& texts, int captionWidth);

    // The creation steps the windows take in their own order.
    void gateDelete();
    // Makes the page controls under the list and lists the start query.
    void startListing(const data::PageLayout& layout, const data::Sql& startQuery);

    ui::FieldGrid& fields() { return fields_; }
    ui::MultiColumnList* list() const { return list_; }

    // What the window supplies.
    virtual QList<ui::ListField> listFields() const = 0;
    // The boxes that must hold more than blanks.
    virtual QStringList requiredTexts() const = 0;
    virtual Change addChange() const = 0;
    virtual Change modifyChange(int row) const = 0;
    virtual Change deleteChange(int row) const = 0;
    virtual data::Sql searchQuery() const = 0;
    // Takes a list row into the edit panel.
    virtual void copyRow(int row) = 0;

private:
    void orderTabs();

    data::AppContext& context_;
    ui::FieldGrid fields_;
    ui::ModeGroup* modes_ = nullptr;
    ui::MultiColumnList* list_ = nullptr;
    QPushButton* delete_ = nullptr;
    QList<QWidget*> panelButtons_;
    QHBoxLayout* pageRow_ = nullptr;
    ui::Pager* pages_ = nullptr;
    QString requiredRefusal_;
};

} // namespace catalog
