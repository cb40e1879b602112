#include "text/ini_file.h"

#include "text/gb18030.h"
#include "text/save_file.h"

#include <QFile>
#include <QStringDecoder>

namespace text {
namespace {

constexpr int MaxValueBytes = 10239;

const QByteArray Utf8Mark("\xEF\xBB\xBF");

enum class Encoding { Gb18030, Utf8, Utf8WithMark };

// One line of the file and the line end that followed it: "\r\n", "\n", or nothing for a last
// line without one. The lines put together give the file's text exactly.
struct Line {
    QString text;
    QString end;
};

struct Document {
    Encoding encoding = Encoding::Gb18030;
    bool keepable = true; // every byte was read as text: writing the text back gives them again
    QList<Line> lines;
};

// What a line is to a reader. Blank lines, comments and lines that are neither a section nor
// key=value are Other: read past, and kept as they are.
struct LineView {
    enum Kind { Other, Section, Key } kind = Other;
    QString name;             // the section's or the key's, as written
    qsizetype valueStart = 0; // the value without the blanks around it
    qsizetype valueEnd = 0;
};

// Keys and sections compare without regard to ASCII case, as Windows profile files do.
QString folded(const QString& name)
{
    QString out = name;
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return out;
}

LineView view(const QString& text)
{
    LineView line;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
        return line;
    if (trimmed.startsWith(QLatin1Char('['))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = LineView::Section;
            line.name = trimmed.mid(1, close - 1).trimmed();
        }
        return line;
    }
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0 || text.left(equals).trimmed().isEmpty())
        return line;
    line.kind = LineView::Key;
    line.name = text.left(equals).trimmed();
    qsizetype start = equals + 1;
    qsizetype end = text.size();
    // Only the file's own blanks are trimmed: a full-width space (a GB18030 character) is part
    // of the value, as a bill title's indent.
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    line.valueStart = start;
    line.valueEnd = end;
    return line;
}

// Decodes the bytes; `exact` only when every byte was text of the encoding and encoding the
// text again gives the very same bytes.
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

bool isAscii(const QByteArray& bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// How unlikely a character is in a Chinese shop's text: ASCII costs nothing; GB2312's common
// hanzi, its punctuation and its full-width forms 1; its other hanzi and signs 2; anything
// GB2312 lacks 4.
int costOf(char32_t c)
{
    if (c < 0x80)
        return 0;
    if (c >= 0xE000 && c <= 0xF8FF) // GB2312's empty places
        return 4;
    const QByteArray bytes = toGb18030(QString::fromUcs4(&c, 1));
    if (bytes.size() != 2)
        return 4;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const auto trail = static_cast<unsigned char>(bytes[1]);
    if (lead < 0xA1 || lead > 0xF7 || trail < 0xA1 || trail > 0xFE)
        return 4;
    return (lead >= 0xB0 && lead <= 0xD7) || lead == 0xA1 || lead == 0xA3 ? 1 : 2;
}

bool isAsciiLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// A Latin letter with a mark: Latin-1's letters and Latin Extended-A and -B.
bool isMarkedLatinLetter(char32_t c)
{
    return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

// The cost of a reading of the bytes: its characters' costs, but
// - a marked Latin letter in a word of two or more ASCII letters (Café, Müller) is Latin text
//   and costs nothing;
// - in the UTF-8 reading, a character of U+0250-U+07FF (phonetic signs, tone and combining
//   marks, Greek, Cyrillic and the scripts after them) costs 4: it is what GB18030's hanzi
//   give when read as UTF-8 (藝 as ˇ, 螞蟻 as Λρ), hardly what a shop types.
int costOf(const QString& text, bool utf8)
{
    const QList<uint> characters = text.toUcs4();
    int cost = 0;
    for (qsizetype i = 0; i < characters.size();) {
        const auto inWord = [](char32_t c) { return isAsciiLetter(c) || isMarkedLatinLetter(c); };
        if (!inWord(characters[i])) {
            const char32_t c = characters[i++];
            cost += utf8 && c >= 0x250 && c <= 0x7FF ? 4 : costOf(c);
            continue;
        }
        qsizetype end = i;
        int asciiLetters = 0;
        for (; end < characters.size() && inWord(characters[end]); ++end)
            asciiLetters += isAsciiLetter(characters[end]) ? 1 : 0;
        for (; i < end; ++i)
            cost += asciiLetters >= 2 ? 0 : costOf(characters[i]);
    }
    return cost;
}

// A line ends at CR LF, LF, or a CR alone (as old Mac editors end lines, and as Windows reads
// them).
QList<Line> splitLines(const QString& text)
{
    QList<Line> lines;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = from;
        while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        if (end == text.size()) {
            lines.append({text.mid(from), QString()});
            break;
        }
        const bool crlf = text[end] == QLatin1Char('\r') && end + 1 < text.size() && text[end + 1] == QLatin1Char('\n');
        const qsizetype endSize = crlf ? 2 : 1;
        lines.append({text.mid(from, end - from), text.mid(end, endSize)});
        from = end + endSize;
    }
    return lines;
}

// Loads the file; a missing file loads as an empty one. False when the file is there but
// cannot be read.
bool load(const QString& path, Document& document)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    bool exact = false;
    QString text;
    if (bytes.startsWith(Utf8Mark)) {
        document.encoding = Encoding::Utf8WithMark;
        bytes.remove(0, Utf8Mark.size());
        text = decode(bytes, true, exact);
    } else {
        // Without the mark the bytes may read both ways: 930 common characters in GB18030 are
        // also valid two-byte UTF-8 (谢 is d0 bb, лл the UTF-8 reading of 谢谢), and UTF-8's
        // three bytes a character read as one and a half GB18030 characters. The likelier
        // reading is the file's: the one whose characters cost less (see costOf), GB18030, the
        // encoding this program writes, on a tie. A file an editor saved as UTF-8 is kept so.
        bool utf8 = false;
        const QString asUtf8 = decode(bytes, true, utf8);
        bool gb = false;
        const QString asGb = decode(bytes, false, gb);
        if (utf8 && !isAscii(bytes) && (!gb || costOf(asUtf8, true) < costOf(asGb, false))) {
            document.encoding = Encoding::Utf8;
            text = asUtf8;
            exact = true;
        } else {
            text = asGb;
            exact = gb;
        }
    }
    // A NUL would end the text for another reader of the file, and a byte that is no text
    // cannot be written back.
    document.keepable = exact && !bytes.contains('\0');
    document.lines = splitLines(text);
    return true;
}

// The value of a key's line as a read gives it: up to 10,239 bytes of the file's encoding.
QString valueAsRead(const Line& keyLine, Encoding encoding)
{
    const LineView line = view(keyLine.text);
    QString text = keyLine.text.mid(line.valueStart, line.valueEnd - line.valueStart);
    const bool utf8 = encoding != Encoding::Gb18030;
    QByteArray encoded = utf8 ? text.toUtf8() : toGb18030(text);
    if (encoded.size() > MaxValueBytes) {
        encoded.truncate(MaxValueBytes);
        // A character cut by the limit is left out: a decoder keeps an incomplete sequence
        // back, waiting for bytes that never come.
        text = utf8 ? QString(QStringDecoder(QStringDecoder::Utf8).decode(encoded)) : fromGb18030(encoded);
    }
    return text;
}

// The first line that gives the key in the section, -1 for none. A section given twice reads
// as one.
qsizetype findKey(const QList<Line>& lines, const QString& section, const QString& key)
{
    const QString wantedSection = folded(section);
    const QString wantedKey = folded(key);
    bool inSection = wantedSection.isEmpty();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const LineView line = view(lines[i].text);
        if (line.kind == LineView::Section)
            inSection = folded(line.name) == wantedSection;
        else if (line.kind == LineView::Key && inSection && folded(line.name) == wantedKey)
            return i;
    }
    return -1;
}

// Where a new key of the section goes: after the last key of its first appearance (comments
// and blank lines after it stay after it), or after its header; -1 without the section.
qsizetype placeInSection(const QList<Line>& lines, const QString& section)
{
    const QString wanted = folded(section);
    qsizetype place = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const LineView line = view(lines[i].text);
        if (line.kind == LineView::Section) {
            if (place >= 0)
                return place;
            if (folded(line.name) == wanted)
                place = i + 1;
        } else if (line.kind == LineView::Key && place >= 0) {
            place = i + 1;
        }
    }
    return place;
}

// Inserts a line before `at`. The file's last line keeps having no line end if it had none.
void insertLine(QList<Line>& lines, qsizetype at, const QString& text, const QString& lineEnd)
{
    if (at == lines.size() && !lines.isEmpty() && lines.last().end.isEmpty()) {
        lines.last().end = lineEnd;
        lines.append({text, QString()});
        return;
    }
    lines.insert(at, {text, lineEnd});
}

// The line end new lines take: the file's own, LF for a file without one.
QString lineEndOf(const QList<Line>& lines)
{
    for (const Line& line : lines)
        if (!line.end.isEmpty())
            return line.end;
    return QStringLiteral("\n");
}

void setValue(Document& document, const IniFile::Entry& entry)
{
    QList<Line>& lines = document.lines;
    // A line break would start a new line in the file, and a NUL would make the file one this
    // program no longer rewrites; keep the value on its own line, as text.
    QString value = entry.value;
    value.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QChar(0), QLatin1Char(' '));
    const qsizetype at = findKey(lines, entry.section, entry.key);
    if (at >= 0) {
        // Given back as it was read, a value stays byte for byte: one longer than a read gives
        // is not cut to what was shown.
        if (value == valueAsRead(lines[at], document.encoding))
            return;
        const LineView line = view(lines[at].text);
        lines[at].text.replace(line.valueStart, line.valueEnd - line.valueStart, value);
        return;
    }
    const QString lineEnd = lineEndOf(lines);
    const QString keyLine = entry.key + QLatin1Char('=') + value;
    const qsizetype place = placeInSection(lines, entry.section);
    if (place >= 0) {
        insertLine(lines, place, keyLine, lineEnd);
        return;
    }
    insertLine(lines, lines.size(), QLatin1Char('[') + entry.section + QLatin1Char(']'), lineEnd);
    insertLine(lines, lines.size(), keyLine, lineEnd);
}

} // namespace

QString IniFile::read(const QString& section, const QString& key) const
{
    Document document;
    if (!load(path_, document))
        return {};
    const qsizetype at = findKey(document.lines, section, key);
    if (at < 0)
        return {};
    return valueAsRead(document.lines[at], document.encoding);
}

IniFile::WriteResult IniFile::write(const QString& section, const QString& key, const QString& value) const
{
    return write(QList<Entry>{{section, key, value}});
}

IniFile::WriteResult IniFile::write(const QList<Entry>& entries) const
{
    Document document;
    if (!load(path_, document))
        return {WriteResult::NotWritable};
    if (!document.keepable)
        return {WriteResult::UnkeptBytes};
    for (const Entry& entry : entries)
        setValue(document, entry);
    QString text;
    for (const Line& line : document.lines)
        text += line.text + line.end;
    QByteArray bytes;
    switch (document.encoding) {
    case Encoding::Gb18030:
        bytes = toGb18030(text);
        break;
    case Encoding::Utf8:
        bytes = text.toUtf8();
        break;
    case Encoding::Utf8WithMark:
        bytes = Utf8Mark + text.toUtf8();
        break;
    }
    switch (saveFile(path_, bytes)) {
    case SaveResult::Saved:
        return {WriteResult::Written};
    case SaveResult::DiskFull:
        return {WriteResult::DiskFull};
    case SaveResult::NotWritable:
        break;
    }
    return {WriteResult::NotWritable};
}

} // namespace text
