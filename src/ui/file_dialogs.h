#pragma once
// The open and save dialogs. Tests replace the service with chosen answers.

#include <QString>

class QWidget;

namespace ui {

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen file, or the empty text when the operator cancels.
    virtual QString openFileName(QWidget* owner, const QString& title, const QString& folder,
                                 const QString& filter) = 0;
    // `defaultSuffix` (without its dot) is added to a name typed without a suffix, before the
    // dialog asks whether to replace an existing file.
    virtual QString saveFileName(QWidget* owner, const QString& title, const QString& path,
                                 const QString& filter, const QString& defaultSuffix) = 0;
};

void setFileDialogService(FileDialogService* service);
QString openFileName(QWidget* owner, const QString& title, const QString& folder, const QString& filter);
QString saveFileName(QWidget* owner, const QString& title, const QString& path, const QString& filter,
                     const QString& defaultSuffix = {});

} // namespace ui
