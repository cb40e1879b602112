#pragma once
// The settings file: a Windows profile file in GB18030. Every read opens the file afresh. A
// write changes only the values it sets: every other byte of the file (comments, blank lines,
// line ends, the blanks around other keys' values, lines that are no key) stays as it was, and a
// value set to what a read gives stays byte for byte, even one longer than a read takes. Lines
// end at CR LF, LF or a CR alone. A
// file that begins with a UTF-8 byte-order mark, or whose bytes read as UTF-8 as likelier
// Chinese text than as GB18030, is read and written as UTF-8 instead.

#include <QList>
#include <QString>

namespace text {

class IniFile {
public:
    struct Entry {
        QString section;
        QString key;
        QString value;
    };

    // What a write did; true only when the file was written.
    struct WriteResult {
        enum Status {
            Written,
            NotWritable, // the file could not be read or written; the old one stays whole
            DiskFull,    // the disk had no room for the new file; the old one stays whole
            UnkeptBytes, // the file holds what this program cannot write back exactly (NUL
                         // bytes, bytes that are no text of its encoding): left as it was
        };
        Status status;
        explicit operator bool() const { return status == Written; }
    };

    explicit IniFile(QString path) : path_(std::move(path)) {}

    // The value of a key (its first one, when the section gives it twice), up to 10,239 bytes of
    // the file's encoding; the empty text for a missing key or a missing file.
    QString read(const QString& section, const QString& key) const;
    // Sets a key, creating the file and the section when needed.
    WriteResult write(const QString& section, const QString& key, const QString& value) const;
    // Sets every entry, in order, and writes the file once.
    WriteResult write(const QList<Entry>& entries) const;

    QString path() const { return path_; }

private:
    QString path_;
};

} // namespace text
