#pragma once

#include <QByteArray>
#include <QString>

namespace text {

// The encoding of the settings file and the CSV exports: the same bytes as GBK for every GBK
// character, and nothing lost for the rest.
QString fromGb18030(const QByteArray& bytes);
QByteArray toGb18030(const QString& value);

} // namespace text
