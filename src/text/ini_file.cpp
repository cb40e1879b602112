#include "text/ini_file.h"

#include "text/gb18030.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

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

const QByteArray Utf8Mark("\xEF\xBB\xBF");

// The file as this program understands it.
struct Contents {
    bool utf8 = false;     // began with a UTF-8 byte-order mark
    bool faithful = true;  // read exactly: a rewrite keeps everything it held
};

// Decodes the whole text; `exact` only when every byte was text of the encoding and encoding
// the text again gives the very same bytes.
QString decode(const QByteArray& bytes, bool utf8, bool& exact)
{
    QStringDecoder decoder = utf8 ? QStringDecoder(QStringDecoder::Utf8) : QStringDecoder("GB18030");
    if (!decoder.isValid()) {
        exact = false;
        return fromGb18030(bytes);
    }
    const QString decoded = decoder.decode(bytes);
    const QByteArray again = utf8 ? decoded.toUtf8() : toGb18030(decoded);
    exact = !decoder.hasError() && again == bytes;
    return decoded;
}

// Whether a rewrite keeps every line: a line that is neither blank, a comment, a section nor
// key=value, or a key given twice in one section, would be dropped by it.
bool rewritesWhole(const QString& text)
{
    QString section;
    QSet<QString> keys;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.toLower();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            return false;
        const QString key = section + QLatin1Char('\n') + line.left(equals).trimmed().toLower();
        if (keys.contains(key))
            return false;
        keys.insert(key);
    }
    return true;
}

// Loads the file into `ini`; a missing file loads as an empty one. False when the file is
// there but cannot be read.
bool load(const QString& path, Ini& ini, Contents& contents)
{
    ini.SetUnicode(true);
    // A key given twice reads as its first value, as Windows reads such a file.
    ini.SetMultiKey(true);
    ini.SetSpaces(false); // key=value, as Windows writes it
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    contents.utf8 = bytes.startsWith(Utf8Mark);
    if (contents.utf8)
        bytes.remove(0, Utf8Mark.size());
    bool exact = false;
    QString decoded = decode(bytes, contents.utf8, exact);
    // A NUL would end the text for the parser and hide every line after it; for reading it
    // stands as a blank, and the file can no longer be rewritten faithfully.
    contents.faithful = exact && !bytes.contains('\0') && rewritesWhole(decoded);
    decoded.replace(QChar(0), QLatin1Char(' '));
    const QByteArray utf8 = decoded.toUtf8();
    return ini.LoadData(utf8.constData(), size_t(utf8.size())) >= 0;
}

} // namespace

QString IniFile::read(const QString& section, const QString& key) const
{
    Ini ini;
    Contents contents;
    if (!load(path_, ini, contents))
        return {};
    const char* value = ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    if (!value)
        return {};
    QString text = QString::fromUtf8(value);
    // Values are read up to 10,239 bytes of the file's encoding.
    QByteArray encoded = contents.utf8 ? text.toUtf8() : toGb18030(text);
    if (encoded.size() > MaxValueBytes) {
        encoded.truncate(MaxValueBytes);
        // A character cut by the limit is left out: a decoder keeps an incomplete sequence
        // back, waiting for bytes that never come.
        text = contents.utf8 ? QString(QStringDecoder(QStringDecoder::Utf8).decode(encoded))
                             : fromGb18030(encoded);
    }
    return text;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) const
{
    return write(QList<Entry>{{section, key, value}});
}

bool IniFile::write(const QList<Entry>& entries) const
{
    Ini ini;
    Contents contents;
    // A file that cannot be read, or not exactly, would be rewritten without some of what it
    // holds.
    if (!load(path_, ini, contents) || !contents.faithful)
        return false;
    for (const Entry& entry : entries) {
        // A line break would start a new line in the file; keep the value on its own line.
        QString single = entry.value;
        single.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Replaces the key's value: the file holds each key once (see rewritesWhole).
        if (ini.SetValue(entry.section.toUtf8().constData(), entry.key.toUtf8().constData(),
                         single.toUtf8().constData(), nullptr, true)
            < 0)
            return false;
    }
    std::string utf8;
    if (ini.Save(utf8) < 0)
        return false;
    const QString text = QString::fromStdString(utf8);
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(contents.utf8 ? Utf8Mark + text.toUtf8() : toGb18030(text));
    return file.commit();
}

} // namespace text
