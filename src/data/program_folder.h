#pragma once
// Which folder holds the shop's data. Installed into a folder of its own (`make run`), the
// program keeps its data beside itself. Installed system-wide, it finds no data beside itself
// and the delivered files as read-only templates in <prefix>/share/yanhe-sales beside its bin
// folder: each user then gets a program folder of their own under their data home, made from
// the templates on the first start.

#include <QString>

namespace data {

// The templates' folder of a system install, relative to the executable's folder.
inline const QString SystemTemplatesFolder = QStringLiteral("../share/yanhe-sales");

// The program folder for an executable in `executableFolder`: that folder itself, unless it
// holds no database and the templates are beside its bin folder; then `userDataHome`'s
// yanhe-sales folder, into which every delivered file it lacks is copied (a file there is
// never replaced, a template never written). A copy that fails leaves the file missing, for
// the start to tell.
QString programFolderFor(const QString& executableFolder, const QString& userDataHome);

} // namespace data
