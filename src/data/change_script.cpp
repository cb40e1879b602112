/*
 * Wraps a script in one transaction, so that its statements, the log row among them, commit or
 * roll back together.
 */
#include "data/change_script.h"

namespace data {

int runChangeScript(Database& db, const Script& script)
{
    db.begin();
    if (db.execute(script)) {
        db.commit();
        // COMMIT can fail too, for example when the file is busy. Its code then falls through to
        // the rollback below.
        if (db.lastErrorCode() == 0)
            return 0;
    }
    int code = db.lastExtendedErrorCode();
    if (code == 0)
        code = 1; // a failure must never read as success
    db.rollback();
    return code;
}

Sql makeLogInsert(const QString& operatorName, const QString& text)
{
    return Sql(QStringLiteral("insert into log(name,txt,time) values (?,?,datetime('now'))"),
               {operatorName, text});
}

} // namespace data
