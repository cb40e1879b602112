#include "text/ini_file.h"

#include "text/gb18030.h"

#include <QFile>
#include <QSaveFile>

// Texts stay UTF-8 bytes in memory; this file converts to and from GB18030 itself. The
// header holds the template's code only when asked for it; it is used here alone.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace text {
namespace {

// Keys and sections compare without regard to case, as Windows profile files do; the text
// is handled as UTF-8 in memory and as GB18030 on disk.
using Ini = CSimpleIniA; // SI_NoCase: ASCII letters compare without case

constexpr int MaxValueBytes = 10239;

bool load(const QString& path, Ini& ini)
{
    ini.SetUnicode(true);
    ini.SetMultiKey(false);
    ini.SetSpaces(false); // key=value, as Windows writes it
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray utf8 = fromGb18030(file.readAll()).toUtf8();
    return ini.LoadData(utf8.constData(), size_t(utf8.size())) >= 0;
}

} // namespace

QString IniFile::read(const QString& section, const QString& key) const
{
    Ini ini;
    if (!load(path_, ini))
        return {};
    const char* value = ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    if (!value)
        return {};
    QString text = QString::fromUtf8(value);
    // Values are read up to 10,239 bytes of the file's encoding.
    QByteArray encoded = toGb18030(text);
    if (encoded.size() > MaxValueBytes) {
        encoded.truncate(MaxValueBytes);
        text = fromGb18030(encoded);
    }
    return text;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) const
{
    Ini ini;
    // A file that is there but cannot be read would be rewritten without its other keys.
    if (!load(path_, ini) && QFile::exists(path_))
        return false;
    // A line break would start a new line in the file; keep the value on its own line.
    QString single = value;
    single.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(),
                     single.toUtf8().constData())
        < 0)
        return false;
    std::string utf8;
    if (ini.Save(utf8) < 0)
        return false;
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(toGb18030(QString::fromStdString(utf8)));
    return file.commit();
}

} // namespace text
