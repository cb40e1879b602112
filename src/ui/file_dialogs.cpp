/*
 * Routes the program's open and save dialogs through one replaceable service, by default a Qt
 * implementation held in a file-level object. The free functions forward to whichever service is
 * current, and setFileDialogService with null puts the Qt one back. Filters are written as
 * text|pattern pairs and converted for Qt.
 */
#include "ui/file_dialogs.h"

#include <QFileDialog>

namespace ui {
namespace {

// "备份文件|*.yh" is written the Qt way: "备份文件 (*.yh)".
QString qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are read two at a time and an odd last part is dropped; a ';' between patterns becomes
    // a space. Example: "备份文件|*.yh;*.bak" becomes "备份文件 (*.yh *.bak)", and a filter with no '|' is
    // returned as it was.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    return out.isEmpty() ? filter : out.join(QStringLiteral(";;"));
}

class QtFileDialogs : public FileDialogService {
public:
    QString openFileName(QWidget* owner, const QString& title, const QString& folder,
                         const QString& filter) override
    {
        return QFileDialog::getOpenFileName(owner, title, folder, qtFilter(filter));
    }
    QString saveFileName(QWidget* owner, const QString& title, const QString& path,
                         const QString& filter, const QString& defaultSuffix) override
    {
        QFileDialog dialog(owner, title, path, qtFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().first();
    }
};

QtFileDialogs qtDialogs;
FileDialogService* current = &qtDialogs;

} // namespace

void setFileDialogService(FileDialogService* service)
{
    current = service ? service : &qtDialogs;
}

QString openFileName(QWidget* owner, const QString& title, const QString& folder, const QString& filter)
{
    return current->openFileName(owner, title, folder, filter);
}

QString saveFileName(QWidget* owner, const QString& title, const QString& path, const QString& filter,
                     const QString& defaultSuffix)
{
    return current->saveFileName(owner, title, path, filter, defaultSuffix);
}

} // namespace ui
