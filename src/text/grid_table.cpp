/*
 * Reads grid table JSON into a GridTable and answers size, cell, merge and paging questions about
 * it. A private Reader walks the JSON object key by key, rejects unknown keys and bad values, and
 * keeps only the first fault as "place: message". Named cell formats may build on a base format;
 * the Reader resolves them on demand, caches them, and tracks the names it is still resolving so
 * it can detect cycles. loadTableText fills local lists and copies them into the table only after
 * the whole file has read, so a failed load leaves the table as it was. All public accessors count
 * rows and columns from 1 and read out-of-range positions as 0 or a blank cell.
 */
#include "text/grid_table.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>

namespace text {

namespace {

// One row of the paper table: a Windows code and its sheet size in millimetres.
struct PaperSize {
    int code;
    double width; // mm, portrait form as Windows lists it
    double height;
};

// The rotated Chou #4 is listed by Windows already turned: wider than high.
constexpr PaperSize Papers[] = {
    {paper::Letter, 215.9, 279.4}, {paper::A3, 297, 420}, {paper::A4, 210, 297},
    {paper::A5, 148, 210},         {paper::B5, 182, 257}, {paper::A6, 105, 148},
    {paper::Chou4Rotated, 205, 90},
};

// Returns a pointer into the static Papers table, so it stays valid. Custom (0) is not listed and
// yields null, like any unknown code.
const PaperSize* findPaper(int code)
{
    for (const PaperSize& size : Papers)
        if (size.code == code)
            return &size;
    return nullptr;
}

// Reads the JSON of a table file, naming the place of the first fault.
class Reader {
public:
    // Appends what it reads to the output lists, so the caller passes them empty. On false,
    // `error` holds the reason and the outputs may be partly filled.
    bool read(const QJsonObject& root, PrintInf& print, QList<double>& widths,
              QList<QList<Cell>>& cells, QList<double>& heights, QList<CellRange>& merges);
    // Each call to fail overwrites it, so a check that fails inside another keeps only the outer
    // message.
    QString error;

private:
    // Always returns false, so a check can end with `return fail(...)`.
    bool fail(const QString& where, const QString& what)
    {
        error = where + QStringLiteral(": ") + what;
        return false;
    }
    // Fails on the first key not in `keys`. QJsonObject iterates its keys in sorted order, so that
    // is the alphabetically first unknown key.
    bool onlyKeys(const QJsonObject& object, const QString& where, const QStringList& keys);
    // `min` is inclusive. Anything that is not a JSON number fails, including a number written as
    // a string.
    bool number(const QJsonValue& value, const QString& where, double min, double& out);
    // The 1e6 cap keeps the int conversion in range; 2.5 or 2e7 fail.
    bool integer(const QJsonValue& value, const QString& where, int min, int& out);
    // One of a few names, each standing for a value; a missing key leaves `out` as it is.
    template <class E>
    bool choice(const QJsonObject& object, const char* key, const QString& where,
                std::initializer_list<std::pair<const char*, E>> names, E& out)
    {
        // A non-string value gives an empty toString(), which matches no name and falls through to
        // the message, for example `print.orientation: "portrait" or "landscape" expected`.
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined())
            return true;
        QStringList expected;
        for (const auto& [name, meaning] : names) {
            if (value.toString() == QLatin1String(name)) {
                out = meaning;
                return true;
            }
            expected << QLatin1Char('"') + QLatin1String(name) + QLatin1Char('"');
        }
        return fail(where + QLatin1Char('.') + QLatin1String(key),
                    expected.join(QStringLiteral(" or ")) + QStringLiteral(" expected"));
    }
    // One number for all four sides or [left, top, right, bottom], none below 0; a missing key
    // leaves `out` as it is.
    bool fourSides(const QJsonObject& object, const char* key, const QString& where, QMarginsF& out);
    // A missing "print" key keeps the PrintInf defaults.
    bool readPrint(const QJsonValue& value, PrintInf& print);
    // Resolves a format name, including its chain of bases, into `out`. An empty name gives the
    // plain format.
    bool format(const QString& name, const QString& where, CellFormat& out);
    bool readFormat(const QJsonObject& object, const QString& where, CellFormat& out);

    // The raw "formats" object from the file; entries are read only when first asked for.
    QJsonObject formats_;
    // Formats already fully resolved, by name, so each is read once however often rows and cells
    // name it.
    std::map<QString, CellFormat> resolved_;
    // Names whose reading is under way. Meeting one of them again means a base chain loops back.
    QSet<QString> resolving_;
};

bool Reader::onlyKeys(const QJsonObject& object, const QString& where, const QStringList& keys)
{
    // Wraps nothing in a second message: the unknown key is named in quotes at `where`.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!keys.contains(it.key()))
            return fail(where, QStringLiteral("unknown key \"%1\"").arg(it.key()));
    return true;
}

bool Reader::number(const QJsonValue& value, const QString& where, double min, double& out)
{
    if (!value.isDouble() || value.toDouble() < min)
        return fail(where, QStringLiteral("a number of at least %1 expected").arg(min));
    out = value.toDouble();
    return true;
}

bool Reader::integer(const QJsonValue& value, const QString& where, int min, int& out)
{
    double d = 0;
    // number() has already set its own message; this replaces it with the whole-number wording,
    // which also covers fractions and values above 1e6.
    if (!number(value, where, min, d) || d != std::floor(d) || d > 1e6)
        return fail(where, QStringLiteral("a whole number of at least %1 expected").arg(min));
    out = int(d);
    return true;
}

bool Reader::fourSides(const QJsonObject& object, const char* key, const QString& where,
                       QMarginsF& out)
{
    // The place is computed before the missing-key return because every later failure names it,
    // for example "formats.box.borders".
    const QJsonValue value = object.value(QLatin1String(key));
    const QString at = where + QLatin1Char('.') + QLatin1String(key);
    double sides[4] = {};
    if (value.isUndefined())
        return true;
    if (value.isDouble()) {
        // A single number fills all four sides: 0.5 gives (0.5, 0.5, 0.5, 0.5).
        if (!number(value, at, 0, sides[0]))
            return false;
        sides[1] = sides[2] = sides[3] = sides[0];
    } else if (value.isArray() && value.toArray().size() == 4) {
        for (int i = 0; i < 4; ++i)
            if (!number(value.toArray()[i], at, 0, sides[i]))
                return false;
    } else {
        return fail(at, QStringLiteral("a number or [left, top, right, bottom] expected"));
    }
    // Assigned only after every side has passed, so a failure leaves `out` untouched.
    out = QMarginsF(sides[0], sides[1], sides[2], sides[3]);
    return true;
}

bool Reader::readPrint(const QJsonValue& value, PrintInf& print)
{
    const QString where = QStringLiteral("print");
    if (value.isUndefined())
        return true;
    if (!value.isObject())
        return fail(where, QStringLiteral("an object expected"));
    const QJsonObject object = value.toObject();
    if (!onlyKeys(object, where,
                  {QStringLiteral("paper"), QStringLiteral("size"), QStringLiteral("orientation"),
                   QStringLiteral("margins"), QStringLiteral("copies"),
                   QStringLiteral("rowsPerPage")}))
        return false;
    // The code is checked against the paper table, so a whole number such as 5 still fails as
    // unknown.
    if (object.contains(QStringLiteral("paper"))) {
        if (!integer(object.value(QStringLiteral("paper")), where + QStringLiteral(".paper"), 0,
                     print.paper))
            return false;
        if (!knownPaper(print.paper))
            return fail(where + QStringLiteral(".paper"),
                        QStringLiteral("unknown paper code %1").arg(print.paper));
    }
    // print.paper starts as A4, so this branch is taken only when the file itself sets paper 0.
    // Paper 0 then requires a size: a missing size converts to an empty array and fails the count
    // check.
    if (print.paper == paper::Custom) {
        const QJsonArray size = object.value(QStringLiteral("size")).toArray();
        double w = 0, h = 0;
        if (size.size() != 2 || !number(size[0], where + QStringLiteral(".size"), 1, w)
            || !number(size[1], where + QStringLiteral(".size"), 1, h))
            return fail(where + QStringLiteral(".size"),
                        QStringLiteral("paper 0 needs [width, height] in mm"));
        print.customSize = QSizeF(w, h);
    } else if (object.contains(QStringLiteral("size"))) {
        return fail(where + QStringLiteral(".size"), QStringLiteral("only for paper 0"));
    }
    if (!choice(object, "orientation", where,
                {{"portrait", PageOrientation::Portrait}, {"landscape", PageOrientation::Landscape}},
                print.orientation))
        return false;
    if (!fourSides(object, "margins", where, print.margins))
        return false;
    if (object.contains(QStringLiteral("copies"))
        && !integer(object.value(QStringLiteral("copies")), where + QStringLiteral(".copies"), 1,
                    print.copies))
        return false;
    if (object.contains(QStringLiteral("rowsPerPage"))
        && !integer(object.value(QStringLiteral("rowsPerPage")),
                    where + QStringLiteral(".rowsPerPage"), 0, print.rowsPerPage))
        return false;
    return true;
}

bool Reader::format(const QString& name, const QString& where, CellFormat& out)
{
    if (name.isEmpty()) {
        out = CellFormat();
        return true;
    }
    // A cached result is returned before the cycle check; a finished format can therefore be
    // shared by many bases without being flagged.
    if (const auto found = resolved_.find(name); found != resolved_.end()) {
        out = found->second;
        return true;
    }
    // Existence is checked first, so a misspelt base is reported at the line that names it rather
    // than as a cycle.
    if (!formats_.contains(name))
        return fail(where, QStringLiteral("no format \"%1\"").arg(name));
    // Example: A has base B and B has base A. format(A) marks A, reads A, and calls format(B),
    // which marks B, reads B, and calls format(A). A is still marked, so the load fails with
    // "formats.A: its base leads back to it".
    if (resolving_.contains(name))
        return fail(QStringLiteral("formats.") + name, QStringLiteral("its base leads back to it"));
    if (!formats_.value(name).isObject())
        return fail(QStringLiteral("formats.") + name, QStringLiteral("an object expected"));
    resolving_.insert(name);
    const bool ok = readFormat(formats_.value(name).toObject(), QStringLiteral("formats.") + name, out);
    // Unmarked whether the read succeeds or fails, so the set holds only the names on the current
    // chain.
    resolving_.remove(name);
    if (ok)
        resolved_[name] = out;
    return ok;
}

bool Reader::readFormat(const QJsonObject& object, const QString& where, CellFormat& out)
{
    if (!onlyKeys(object, where,
                  {QStringLiteral("base"), QStringLiteral("font"), QStringLiteral("size"),
                   QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("underline"),
                   QStringLiteral("align"), QStringLiteral("valign"), QStringLiteral("wrap"),
                   QStringLiteral("borders"), QStringLiteral("color"),
                   QStringLiteral("background")}))
        return false;
    // Starts from the plain format, then copies the base over it. Each key below then overrides
    // only its own field, so a key that is missing keeps the base's value.
    out = CellFormat();
    if (object.contains(QStringLiteral("base"))
        && !format(object.value(QStringLiteral("base")).toString(), where + QStringLiteral(".base"), out))
        return false;

    auto flag = [&](const char* key, bool& target) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined())
            return true;
        // A JSON string "true" is not a bool and fails.
        if (!value.isBool())
            return fail(where + QLatin1Char('.') + QLatin1String(key), QStringLiteral("true or false expected"));
        target = value.toBool();
        return true;
    };
    auto colour = [&](const char* key, QString& target) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined())
            return true;
        // The pattern is anchored and needs exactly six hex digits, so "#fff" and "red" fail. The
        // static object is built once and shared by all calls.
        static const QRegularExpression hex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
        if (!value.isString() || !hex.match(value.toString()).hasMatch())
            return fail(where + QLatin1Char('.') + QLatin1String(key), QStringLiteral("\"#rrggbb\" expected"));
        target = value.toString();
        return true;
    };
    if (!flag("bold", out.bold) || !flag("italic", out.italic) || !flag("underline", out.underline)
        || !flag("wrap", out.wrap) || !colour("color", out.color)
        || !colour("background", out.background))
        return false;

    // Any string is accepted, including an empty one, which selects the program's own font.
    if (object.contains(QStringLiteral("font"))) {
        if (!object.value(QStringLiteral("font")).isString())
            return fail(where + QStringLiteral(".font"), QStringLiteral("a family name expected"));
        out.font = object.value(QStringLiteral("font")).toString();
    }
    if (object.contains(QStringLiteral("size"))
        && !number(object.value(QStringLiteral("size")), where + QStringLiteral(".size"), 1, out.size))
        return false;
    if (!choice(object, "align", where,
                {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}},
                out.align)
        || !choice(object, "valign", where,
                   {{"top", VAlign::Top}, {"middle", VAlign::Middle}, {"bottom", VAlign::Bottom}},
                   out.valign))
        return false;
    // Borders pass through QMarginsF so fourSides can be reused. Seeding it with the current
    // borders keeps the base's borders when the key is missing.
    QMarginsF borders(out.borders.left, out.borders.top, out.borders.right, out.borders.bottom);
    if (!fourSides(object, "borders", where, borders))
        return false;
    out.borders = {borders.left(), borders.top(), borders.right(), borders.bottom()};
    return true;
}

bool Reader::read(const QJsonObject& root, PrintInf& print, QList<double>& widths,
                  QList<QList<Cell>>& cells, QList<double>& heights, QList<CellRange>& merges)
{
    // Compares as a JSON number, so a string "1" or a missing key fails before anything else is
    // read.
    if (root.value(QStringLiteral("gridTable")) != QJsonValue(1))
        return fail(QStringLiteral("gridTable"), QStringLiteral("1 expected: not a grid table file"));
    if (!onlyKeys(root, QStringLiteral("table"),
                  {QStringLiteral("gridTable"), QStringLiteral("print"), QStringLiteral("columns"),
                   QStringLiteral("formats"), QStringLiteral("rows"), QStringLiteral("merges")}))
        return false;
    if (!readPrint(root.value(QStringLiteral("print")), print))
        return false;

    const QJsonValue columns = root.value(QStringLiteral("columns"));
    // An empty list also fails: a table needs at least one column.
    if (!columns.isArray() || columns.toArray().isEmpty())
        return fail(QStringLiteral("columns"), QStringLiteral("a list of column widths expected"));
    for (const QJsonValue& width : columns.toArray()) {
        double w = 0;
        if (!number(width, QStringLiteral("columns"), 0, w))
            return false;
        widths.append(w);
    }

    const QJsonValue formats = root.value(QStringLiteral("formats"));
    if (!formats.isUndefined() && !formats.isObject())
        return fail(QStringLiteral("formats"), QStringLiteral("an object of named formats expected"));
    // A missing "formats" key becomes an empty object, so the loop below does nothing.
    formats_ = formats.toObject();
    for (auto it = formats_.begin(); it != formats_.end(); ++it) {
        CellFormat unused;
        // Every named format is resolved here, even one that no row uses, so a faulty or looping
        // format fails the load.
        if (!format(it.key(), QStringLiteral("formats"), unused))
            return false;
    }

    const QJsonValue rows = root.value(QStringLiteral("rows"));
    if (!rows.isArray())
        return fail(QStringLiteral("rows"), QStringLiteral("a list of rows expected"));
    int r = 0;
    for (const QJsonValue& rowValue : rows.toArray()) {
        // Incremented first, so messages count rows from 1, like the table does: "rows[1]".
        ++r;
        const QString where = QStringLiteral("rows[%1]").arg(r);
        if (!rowValue.isObject())
            return fail(where, QStringLiteral("an object expected"));
        const QJsonObject row = rowValue.toObject();
        if (!onlyKeys(row, where, {QStringLiteral("height"), QStringLiteral("format"), QStringLiteral("cells")}))
            return false;
        double height = GridTable::DefaultRowHeight;
        if (row.contains(QStringLiteral("height"))
            && !number(row.value(QStringLiteral("height")), where + QStringLiteral(".height"), 0, height))
            return false;
        CellFormat rowFormat;
        // A missing "format" key converts to an empty name, which selects the plain format.
        if (!format(row.value(QStringLiteral("format")).toString(), where + QStringLiteral(".format"), rowFormat))
            return false;
        // A missing or non-array "cells" key reads as no cells, giving a row of blank cells in the
        // row's format.
        const QJsonArray given = row.value(QStringLiteral("cells")).toArray();
        if (given.size() > widths.size())
            return fail(where, QStringLiteral("%1 cells in %2 columns").arg(given.size()).arg(widths.size()));
        // Every cell starts with the row's format. A cell-level format replaces it entirely; the
        // two are not merged.
        QList<Cell> line(widths.size(), Cell{QString(), rowFormat});
        for (int c = 0; c < given.size(); ++c) {
            const QString at = where + QStringLiteral(".cells[%1]").arg(c + 1);
            if (given[c].isString()) {
                // A bare string sets only the text, so the cell keeps the row's format.
                line[c].text = given[c].toString();
            } else if (given[c].isObject()) {
                const QJsonObject cell = given[c].toObject();
                if (!onlyKeys(cell, at, {QStringLiteral("text"), QStringLiteral("format")}))
                    return false;
                // A missing "text" key gives an empty text.
                line[c].text = cell.value(QStringLiteral("text")).toString();
                if (cell.contains(QStringLiteral("format"))
                    && !format(cell.value(QStringLiteral("format")).toString(), at, line[c].format))
                    return false;
            } else if (!given[c].isNull()) {
                return fail(at, QStringLiteral("a text, an object or null expected"));
            }
        }
        cells.append(line);
        heights.append(height);
    }

    const QJsonValue mergeList = root.value(QStringLiteral("merges"));
    if (!mergeList.isUndefined() && !mergeList.isArray())
        return fail(QStringLiteral("merges"), QStringLiteral("a list expected"));
    int m = 0;
    for (const QJsonValue& value : mergeList.toArray()) {
        const QString where = QStringLiteral("merges[%1]").arg(++m);
        // A non-object value reads as an empty object. It then passes the key check and fails at
        // its "row" check.
        const QJsonObject object = value.toObject();
        CellRange range;
        if (!value.isObject()
            || !onlyKeys(object, where, {QStringLiteral("row"), QStringLiteral("column"),
                                         QStringLiteral("rows"), QStringLiteral("columns")})
            || !integer(object.value(QStringLiteral("row")), where + QStringLiteral(".row"), 1, range.row)
            || !integer(object.value(QStringLiteral("column")), where + QStringLiteral(".column"), 1, range.column))
            return error.isEmpty() ? fail(where, QStringLiteral("an object expected")) : false;
        if (object.contains(QStringLiteral("rows"))
            && !integer(object.value(QStringLiteral("rows")), where + QStringLiteral(".rows"), 1, range.rows))
            return false;
        if (object.contains(QStringLiteral("columns"))
            && !integer(object.value(QStringLiteral("columns")), where + QStringLiteral(".columns"), 1, range.columns))
            return false;
        // The range must lie inside the rows read above. Example: row 3 with rows 2 has lastRow 4,
        // which needs at least 4 rows.
        if (range.lastRow() > cells.size() || range.lastColumn() > widths.size())
            return fail(where, QStringLiteral("reaches outside the table"));
        // Two ranges overlap when their row spans and their column spans both intersect. {1,1,2,2}
        // and {2,2,1,1} meet at cell (2,2) and fail; ranges that only touch at an edge pass.
        for (const CellRange& other : merges)
            if (range.row <= other.lastRow() && other.row <= range.lastRow()
                && range.column <= other.lastColumn() && other.column <= range.lastColumn())
                return fail(where, QStringLiteral("overlaps an earlier merge"));
        merges.append(range);
    }
    return true;
}

} // namespace

bool knownPaper(int code)
{
    // Custom is not in the paper table, so it is accepted here separately.
    return code == paper::Custom || findPaper(code) != nullptr;
}

QSizeF printedPaperSize(const PrintInf& settings)
{
    QSizeF size;
    // A default QSizeF is invalid, so paper 0 without a size falls through. findPaper(0) then
    // returns null, and the result is A4, 210 x 297.
    if (settings.paper == paper::Custom && settings.customSize.isValid())
        size = settings.customSize;
    else if (const PaperSize* known = findPaper(settings.paper))
        size = QSizeF(known->width, known->height);
    else
        size = QSizeF(210, 297);
    // Example: Chou #4 rotated in landscape is transposed from 205 x 90 to 90 x 205.
    return settings.orientation == PageOrientation::Landscape ? size.transposed() : size;
}

bool GridTable::loadTableFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    // The bytes go to the JSON parser unchanged, and QJsonDocument::fromJson expects UTF-8.
    return loadTableText(file.readAll(), error);
}

bool GridTable::loadTableText(const QByteArray& json, QString* error)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
    // Valid JSON that is not an object, such as an array, is reported as not a grid table file.
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        if (error)
            *error = parse.error != QJsonParseError::NoError
                         ? QStringLiteral("not JSON at byte %1: %2").arg(parse.offset).arg(parse.errorString())
                         : QStringLiteral("not a grid table file");
        return false;
    }
    // Everything is read into locals; the members are replaced only after read() succeeds.
    Reader reader;
    PrintInf print;
    QList<double> widths;
    QList<QList<Cell>> cells;
    QList<double> heights;
    QList<CellRange> merges;
    if (!reader.read(document.object(), print, widths, cells, heights, merges)) {
        if (error)
            *error = reader.error;
        return false;
    }
    print_ = print;
    widths_ = widths;
    merges_ = merges;
    rows_.clear();
    // read() appends one height for each row of cells, so the two lists have the same length.
    for (int r = 0; r < cells.size(); ++r)
        rows_.append(Row{heights[r], cells[r]});
    return true;
}

void GridTable::initTableSize(int rows, int columns)
{
    // Negative sizes give an empty table instead of failing.
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    widths_ = QList<double>(columns, DefaultColumnWidth);
    rows_ = QList<Row>(rows, Row{DefaultRowHeight, QList<Cell>(columns)});
    merges_.clear();
}

double GridTable::getTableColumnWidth(int column) const
{
    return column >= 1 && column <= widths_.size() ? widths_[column - 1] : 0;
}

void GridTable::setTableColumnWidth(int column, double width, int count)
{
    // Only columns inside the table change, and count 0 or less changes none. Example: column 0
    // with count 3 sets columns 1 and 2. A negative width is stored as 0.
    for (int c = column; c < column + count; ++c)
        if (c >= 1 && c <= widths_.size())
            widths_[c - 1] = std::max(width, 0.0);
}

double GridTable::rowHeight(int row) const
{
    return row >= 1 && row <= rows_.size() ? rows_[row - 1].height : 0;
}

void GridTable::setTableCellText(int row, int column, const QString& text)
{
    if (row < 1 || row > rows_.size() || column < 1 || column > widths_.size())
        return;
    rows_[row - 1].cells[column - 1].text = text;
}

void GridTable::appendTableRows(const GridTable& from)
{
    // Rows of `from` land after the current last row, so their merges move down by this count.
    const int offset = rows_.size();
    const int columns = widths_.size();
    for (const Row& row : from.rows_) {
        // mid() drops cells beyond this table's width, and the loop below pads shorter rows with
        // blank cells.
        Row copy{row.height, row.cells.mid(0, columns)};
        while (copy.cells.size() < columns)
            copy.cells.append(Cell());
        rows_.append(copy);
    }
    // Taken by value, so the adjustments below change only the copy that is appended.
    for (CellRange range : from.merges_) {
        if (range.column > columns)
            continue;
        range.row += offset;
        // A merge is cut at the last column. Example: in 5 columns, a merge at column 4 spanning 3
        // columns keeps 5 - 4 + 1 = 2.
        range.columns = std::min(range.columns, columns - range.column + 1);
        merges_.append(range);
    }
}

Cell GridTable::cell(int row, int column) const
{
    if (row < 1 || row > rows_.size() || column < 1 || column > widths_.size())
        return {};
    return rows_[row - 1].cells[column - 1];
}

CellRange GridTable::rangeAt(int row, int column) const
{
    // Returns the first merge that covers the cell, so a cell inside a merge yields that merge's
    // anchor and span.
    for (const CellRange& range : merges_)
        if (range.contains(row, column))
            return range;
    return CellRange{row, column, 1, 1};
}

double GridTable::width() const
{
    double sum = 0;
    for (double w : widths_)
        sum += w;
    return sum;
}

double GridTable::height(int first, int count) const
{
    double sum = 0;
    // rowHeight gives 0 outside the table, so rows past either end add nothing.
    for (int r = first; r < first + count; ++r)
        sum += rowHeight(r);
    return sum;
}

QList<PageRows> GridTable::pageRows(double pageHeight) const
{
    QList<PageRows> pages;
    const int total = rows_.size();
    int first = 1;
    // An empty table gives no pages.
    while (first <= total) {
        int count = 0;
        if (print_.rowsPerPage > 0) {
            // The last page takes what is left: 5 rows at 2 per page give {1,2}, {3,2}, {5,1}.
            count = std::min(print_.rowsPerPage, total - first + 1);
        } else {
            double used = 0;
            // A page always takes its first row (count 0), even a row taller than the page, so the
            // loop always advances. The 1e-9 allows for rounding in summed heights. Example:
            // heights 6, 6, 6 on a 12 mm page give pages {1,2} and {3,1}.
            while (first + count <= total
                   && (count == 0 || used + rowHeight(first + count) <= pageHeight + 1e-9))
                used += rowHeight(first + count++);
        }
        pages.append(PageRows{first, count});
        first += count;
    }
    return pages;
}

} // namespace text
