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
    virtual QString saveFileName(QWidget* owner, const QString& title, const QString& path,
                                 const QString& filter) = 0;
};

void setFileDialogService(FileDialogService* service);
QString openFileName(QWidget* owner, const QString& title, const QString& folder, const QString& filter);
QString saveFileName(QWidget* owner, const QString& title, const QString& path, const QString& filter);

} // namespace ui
