#pragma once
// The suppliers that stock-in names: eleven a page, newest first; searched by company name
// and bank account; added, modified and deleted with a log row each.

#include "catalog/contact_form.h"
#include "data/supplier_queries.h"

class QLineEdit;
class QPlainTextEdit;

namespace catalog {

class SupplierWindow : public ContactForm {
    Q_OBJECT
public:
    SupplierWindow(data::AppContext& context, QWidget* parent);

private:
    void buildFields();
    data::SupplierFields typedFields() const;

    QStringList requiredTexts() const override;
    Change addChange() const override;
    Change modifyChange(int row) const override;
    Change deleteChange(int row) const override;
    data::Sql searchQuery() const override;
    void copyRow(int row) override;

    QLineEdit* name_ = nullptr;
    QLineEdit* contact_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* fax_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* account_ = nullptr;
    QPlainTextEdit* remark_ = nullptr;
};

} // namespace catalog
