/*
 * Runs the start-up cleanup: it finishes an interrupted restore, then removes temporaries from the
 * program, database and default backup folders.
 */
#include "data/leftovers.h"

#include "data/app_context.h"
#include "data/backup.h"
#include "text/save_file.h"

#include <QFileInfo>

namespace data {

void removeLeftovers(const AppContext& context)
{
    // Comes first, so that an old database a restore kept under a temporary name is renamed before
    // the temporaries are removed.
    finishInterruptedRestore(context.databasePath(), context.programFolder(), QDateTime::currentDateTime());
    for (const QString& folder : {context.programFolder(), QFileInfo(context.databasePath()).absolutePath(),
                                  context.defaultBackupFolder()})
        text::removeLeftTemporaries(folder);
}

} // namespace data
