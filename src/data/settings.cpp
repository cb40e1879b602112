/*
 * Reads and writes the program's keys in config.ini through a fresh IniFile on each call. Keys
 * live in the sections "home" and "xiaoshou". Booleans are stored as "1" or "0", and the picker
 * fields as decimal integers. The window's save path gathers all its entries into one list and
 * writes them in a single call, not key by key.
 */
#include "data/settings.h"

#include "data/app_context.h"
#include "text/ini_file.h"
#include "text/number.h"

namespace data {
namespace {

const char* const Home = "home";
const char* const Sale = "xiaoshou";

const char* pickerKey(PickerKind picker)
{
    // Any kind other than Member, including Goods, maps to chaxunname-2.
    return picker == PickerKind::Member ? "chaxunname-1" : "chaxunname-2";
}

text::IniFile::Entry entry(const char* section, const char* key, const QString& value)
{
    return {QString::fromUtf8(section), QString::fromUtf8(key), value};
}

QList<text::IniFile::Entry> billTextEntries(const BillTexts& texts)
{
    return {entry(Home, "home1-1", texts.top), entry(Home, "home2-1", texts.title),
            entry(Home, "home11-1", texts.footer1), entry(Home, "home12-1", texts.footer2),
            entry(Home, "home13-1", texts.footer3)};
}

QString flag(bool on)
{
    // These are exactly the texts stockDecrement compares against, so a written flag reads back
    // unchanged.
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

Settings::Settings(QString path) : path_(std::move(path)) {}

Settings::Settings(const AppContext& context) : path_(context.settingsPath()) {}

QString Settings::read(const char* section, const char* key) const
{
    // The file is opened anew on every call, so a read sees any earlier write.
    return text::IniFile(path_).read(QString::fromUtf8(section), QString::fromUtf8(key));
}

bool Settings::write(const char* section, const char* key, const QString& value) const
{
    return bool(text::IniFile(path_).write(QString::fromUtf8(section), QString::fromUtf8(key), value));
}

BillTexts Settings::billTexts() const
{
    return {read(Home, "home1-1"), read(Home, "home2-1"), read(Home, "home11-1"),
            read(Home, "home12-1"), read(Home, "home13-1")};
}

text::IniFile::WriteResult Settings::writeWindowSettings(const BillTexts& texts, bool stockDecrementOn) const
{
    // Six entries go in one write: the five bill texts in BillTexts order, then zijian.
    return text::IniFile(path_).write(billTextEntries(texts) << entry(Sale, "zijian", flag(stockDecrementOn)));
}

bool Settings::printPreview() const
{
    // Any other value, a missing key included, means no preview.
    return read(Home, "打印方式") == QLatin1String("0");
}

bool Settings::stockDecrement() const
{
    // Only the exact text "1" counts as on; an empty or missing value is off.
    return read(Sale, "zijian") == QLatin1String("1");
}

bool Settings::writeStockDecrement(bool on) const
{
    return write(Sale, "zijian", flag(on));
}

int Settings::pickerField(PickerKind picker) const
{
    return text::readInteger(read(Sale, pickerKey(picker)));
}

bool Settings::writePickerField(PickerKind picker, int item) const
{
    // Written as a plain decimal, which pickerField reads back as the same item.
    return write(Sale, pickerKey(picker), QString::number(item));
}

} // namespace data
