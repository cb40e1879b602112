#pragma once
// A record window with its edit panel beside the list, the pages under the whole window (the
// member and supplier windows): the add and modify radios, the window's own buttons then 搜索,
// 确定 and 删 two by two, Tab running as the panel reads, and the change flow with its
// refusals. A window supplies its texts and the names of its radios and buttons, its boxes,
// columns, statements and log texts.

#include "data/app_context.h"
#include "data/paging.h"
#include "ui/field_grid.h"
#include "ui/list_window.h"
#include "ui/mode_group.h"

class QPushButton;

namespace catalog {

class ContactForm : public ui::ListWindow {
    Q_OBJECT
public:
    // The radios, in the order they stand.
    enum Mode { Add, Modify };

    // The refusals every such window shows under the title "告警 ！".
    static inline const QString Alarm = QStringLiteral("告警 ！");
    static inline const QString NoRowToModify = QStringLiteral("请选中需要修改的记录！");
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
    // A button by its name and caption.
    struct Button {
        const char* name;
        QString caption;
    };
    struct Texts {
        QString title;           // the caption bar's
        ui::ModeGroup::Mode add; // the radios' names and captions
        ui::ModeGroup::Mode modify;
        QString listName;        // what a screen reader calls the list
        QString required;        // the refusal of an empty required box, under "OK ！"
        QString noRowToDelete;   // the refusal of 删 without a selected row, under "告警 ！"
        // The window's buttons before 搜索, 确定 and 删 (names and captions), and those three,
        // named as in every record window unless the window names them otherwise.
        QList<Button> ownButtons = {};
        Button search = {"按钮_搜索", QStringLiteral("搜索")};
        Button confirm = {"按钮_确定", QStringLiteral("确定")};
        Button remove = {"按钮_删除", QStringLiteral("删")};
    };

    ContactForm(data::AppContext& context, QWidget* parent, const char* objectName,
                const Texts& texts, int captionWidth, ui::ListColumns columns);

    // The creation steps the windows take in their own order.
    void gateDelete();
    // Makes the page controls, arranges the window and lists the start query.
    void startListing(const data::PageLayout& layout, const data::Sql& startQuery);

    ui::FieldGrid& fields() { return fields_; }

    // What the window supplies.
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

    QString title_;
    ui::FieldGrid fields_;
    ui::ModeGroup* modes_ = nullptr;
    QPushButton* delete_ = nullptr;
    QList<QPushButton*> panelButtons_;
    QString requiredRefusal_;
    QString noRowToDelete_;
};

} // namespace catalog
