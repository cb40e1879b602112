/*
 * Resolves the database, settings, bill template and backup paths under one program folder.
 */
#include "data/app_context.h"

namespace data {

AppContext::AppContext(QString programFolder) : programFolder_(std::move(programFolder))
{
    // Trailing slashes are dropped so each joined path has one separator: "/shop/" becomes
    // "/shop", while a lone "/" is kept.
    while (programFolder_.size() > 1 && programFolder_.endsWith(QLatin1Char('/')))
        programFolder_.chop(1);
}

QString AppContext::databasePath() const
{
    return programFolder_ + QStringLiteral("/data/kq-yhdate.db");
}

QString AppContext::settingsPath() const
{
    return programFolder_ + QStringLiteral("/config.ini");
}

QString AppContext::billTemplatePath() const
{
    return programFolder_ + QStringLiteral("/dyjz.grd");
}

QString AppContext::defaultBackupFolder() const
{
    return programFolder_ + QStringLiteral("/bak");
}

} // namespace data
