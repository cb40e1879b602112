#pragma once
// The settings file: a Windows profile file in GB18030. Every read opens the file afresh and
// every write rewrites it whole, keeping sections and keys this program does not know.

#include <QString>

namespace text {

class IniFile {
public:
    explicit IniFile(QString path) : path_(std::move(path)) {}

    // The value of a key; the empty text for a missing key or a missing file.
    QString read(const QString& section, const QString& key) const;
    // Sets a key, creating the file and the section when needed. False when the file could
    // not be written; the old file then stays whole.
    bool write(const QString& section, const QString& key, const QString& value) const;

    QString path() const { return path_; }

private:
    QString path_;
};

} // namespace text
