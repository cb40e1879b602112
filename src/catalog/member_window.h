#pragma once
// The members: the shop's customers with their card numbers, eleven a page, newest first;
// searched by name, ID card or card number; added, modified and deleted with a log row each.

#include "catalog/contact_form.h"
#include "data/member_queries.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace catalog {

class MemberWindow : public ContactForm {
    Q_OBJECT
public:
    MemberWindow(data::AppContext& context, QWidget* parent);

private:
    void buildFields();
    void loadGenderCombo();
    data::MemberFields typedFields() const;

    QStringList requiredTexts() const override;
    Change addChange() const override;
    Change modifyChange(int row) const override;
    Change deleteChange(int row) const override;
    data::Sql searchQuery() const override;
    void copyRow(int row) override;

    QLineEdit* name_ = nullptr;
    QComboBox* sex_ = nullptr;
    QComboBox* card_ = nullptr;
    QLineEdit* idCard_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QPlainTextEdit* address_ = nullptr;
};

} // namespace catalog
