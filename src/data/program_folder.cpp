#include "data/program_folder.h"

#include "text/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace data {
namespace {

// The delivered files, as the program folder and the templates' folder both name them.
const QString DeliveredFiles[] = {QStringLiteral("data/kq-yhdate.db"), QStringLiteral("config.ini"),
                                  QStringLiteral("dyjz.grd")};

} // namespace

QString programFolderFor(const QString& executableFolder, const QString& userDataHome)
{
    const QDir beside(executableFolder);
    const QString templates = QDir::cleanPath(beside.filePath(SystemTemplatesFolder));
    if (QFileInfo::exists(beside.filePath(DeliveredFiles[0])) || !QFileInfo::exists(templates + u'/' + DeliveredFiles[0]))
        return executableFolder;

    const QString folder = QDir::cleanPath(userDataHome + QStringLiteral("/yanhe-sales"));
    QDir().mkpath(folder + QStringLiteral("/data"));
    for (const QString& name : DeliveredFiles) {
        const QString target = folder + u'/' + name;
        if (QFileInfo::exists(target))
            continue;
        // Written whole: a start cut short leaves no half database for the next to take as the shop's.
        QFile source(templates + u'/' + name);
        if (source.open(QIODevice::ReadOnly))
            text::saveFile(target, source.readAll());
    }
    return folder;
}

} // namespace data
