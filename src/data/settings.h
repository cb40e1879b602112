#pragma once
// The settings kept in config.ini: the bill texts, the print-mode switch, the stock-decrement
// default of a sale and the record picker's last search fields. Every value is read from the
// file at the moment it is asked for; nothing is cached.

#include "text/ini_file.h"

#include <QString>

namespace data {

class AppContext;

// The texts printed on the sales bill.
struct BillTexts {
    QString top;     // [home] home1-1
    QString title;   // [home] home2-1
    QString footer1; // [home] home11-1
    QString footer2; // [home] home12-1
    QString footer3; // [home] home13-1
};

// The two pickers that remember their search field.
enum class PickerKind { Member = 1, Goods = 2 };

class Settings {
public:
    explicit Settings(QString path);
    explicit Settings(const AppContext& context);

    BillTexts billTexts() const;

    // [home] 打印方式 "0": every bill print opens the preview. Nothing writes this key.
    bool printPreview() const;

    // [xiaoshou] zijian "1": a sale takes its goods out of stock by default.
    bool stockDecrement() const;
    bool writeStockDecrement(bool on) const;

    // What the settings window saves, the five texts and then the stock default, in one write
    // of the file. Says why when the file could not be written, or holds what a rewrite would
    // not keep exactly (the file is then left as it was).
    text::IniFile::WriteResult writeWindowSettings(const BillTexts& texts, bool stockDecrementOn) const;

    // [xiaoshou] chaxunname-1 / chaxunname-2: the 1-based search-field item the picker used
    // last, 0 (no field) when the key is missing or holds no number.
    int pickerField(PickerKind picker) const;
    bool writePickerField(PickerKind picker, int item) const;

    QString path() const { return path_; }

private:
    QString read(const char* section, const char* key) const;
    bool write(const char* section, const char* key, const QString& value) const;

    QString path_;
};

} // namespace data
