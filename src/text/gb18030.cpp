/*
 * Converts between GB18030 bytes and QString, falling back to the local 8-bit encoding when the
 * GB18030 codec cannot be created.
 */
#include "text/gb18030.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace text {

QString fromGb18030(const QByteArray& bytes)
{
    QStringDecoder decoder("GB18030");
    return decoder.isValid() ? decoder.decode(bytes) : QString::fromLocal8Bit(bytes);
}

QByteArray toGb18030(const QString& value)
{
    QStringEncoder encoder("GB18030");
    return encoder.isValid() ? QByteArray(encoder.encode(value)) : value.toLocal8Bit();
}

} // namespace text
