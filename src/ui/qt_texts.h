#pragma once
// Chinese for the few texts of Qt's own dialogs that Qt's shipped Chinese translation lacks,
// such as the 类型 column of the file dialog, which would say "Folder".

#include <QTranslator>

namespace ui {

class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
};

} // namespace ui
