#pragma once
// The settings file: a Windows profile file in GB18030. Every read opens the file afresh and
// every write rewrites it whole, keeping sections and keys this program does not know. A file
// that begins with a UTF-8 byte-order mark is read and written as UTF-8 instead.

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

    explicit IniFile(QString path) : path_(std::move(path)) {}

    // The value of a key; the empty text for a missing key or a missing file.
    QString read(const QString& section, const QString& key) const;
    // Sets a key, creating the file and the section when needed. False when the file could
    // not be written; the old file then stays whole.
    bool write(const QString& section, const QString& key, const QString& value) const;
    // Sets every entry, in order, and writes the file once. False, with the old file left as
    // it was, when the file cannot be written, or when it holds what this program cannot
    // read back exactly (NUL bytes, bytes that are no text of its encoding): a rewrite would
    // lose or change what it does not understand.
    bool write(const QList<Entry>& entries) const;

    QString path() const { return path_; }

private:
    QString path_;
};

} // namespace text
