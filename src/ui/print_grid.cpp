/*
 * Prints a text::GridTable. planPages splits its rows into pages and picks a scale that fits each
 * page to the printable area, and paintPage draws one page's merged blocks, fills, text and lines,
 * with millimetres turned into device units. paintGridPages drives a QPrinter through those pages,
 * and renderGridPage draws one page into an image. printGrid and showGridPrintPreview find a
 * Grid's table through its named data source and print it on the default printer with the table's
 * own paper settings, then ask libcups whether the job was refused.
 */
#include "ui/print_grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLibrary>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QToolButton>
#include <QtDebug>

#include <algorithm>
#include <memory>
#include <optional>

namespace ui {

namespace {

constexpr double MmPerInch = 25.4;
constexpr double PointsPerInch = 72;
constexpr double CellPaddingX = 1.0; // mm between a cell's lines and its text
constexpr double CellPaddingY = 0.3;

// The rows of one page and the scale that makes them fit the printable area.
struct PagePlan {
    text::PageRows rows;
    double scale = 1;
};

QList<PagePlan> planPages(const text::GridTable& table, QSizeF area)
{
    // Width is narrowed first: a table 300 mm wide in a 200 mm area gets a scale of 2/3, and a
    // table that fits keeps 1.
    const double width = table.width();
    const double widthScale = width > area.width() && width > 0 ? area.width() / width : 1;
    QList<PagePlan> plans;
    // Rows are counted at the width's scale, so a table narrowed to fit takes more rows a page.
    for (const text::PageRows& rows : table.pageRows(area.height() / widthScale)) {
        const double height = table.height(rows.first, rows.count);
        // A page still too tall at that scale shrinks to fit its height instead: with a 280 mm
        // area and scale 2/3, a 450 mm page comes to 300 mm, so its scale becomes 280/450, about
        // 0.62.
        const double scale =
            height * widthScale > area.height() && height > 0 ? area.height() / height : widthScale;
        plans.append(PagePlan{rows, scale});
    }
    return plans;
}

QFont cellFont(const text::CellFormat& format)
{
    // An empty font name falls back to the application font; the size is in points, which the
    // painter renders at the device's resolution.
    QFont font = format.font.isEmpty() ? QApplication::font() : QFont(format.font);
    font.setPointSizeF(format.size);
    font.setBold(format.bold);
    font.setItalic(format.italic);
    font.setUnderline(format.underline);
    return font;
}

int textFlags(const text::CellFormat& format)
{
    int flags = format.wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    switch (format.align) {
    case text::HAlign::Left: flags |= Qt::AlignLeft; break;
    case text::HAlign::Center: flags |= Qt::AlignHCenter; break;
    case text::HAlign::Right: flags |= Qt::AlignRight; break;
    }
    switch (format.valign) {
    case text::VAlign::Top: flags |= Qt::AlignTop; break;
    case text::VAlign::Middle: flags |= Qt::AlignVCenter; break;
    case text::VAlign::Bottom: flags |= Qt::AlignBottom; break;
    }
    return flags;
}

// Paints one page's rows with the painter's origin at the top-left of the printable area. The
// device's dots per inch turn millimetres and points into its units; fonts follow the same
// scale since they take the device's resolution too.
void paintPage(QPainter& painter, const text::GridTable& table, const PagePlan& plan,
               double dpiX, double dpiY)
{
    const auto mmX = [&](double mm) { return mm * dpiX / MmPerInch; };
    const auto mmY = [&](double mm) { return mm * dpiY / MmPerInch; };

    // left[c - 1] is the left edge of column c in mm, and left[n] is the right edge of the last
    // column, so a block over columns c to right runs from left[c - 1] to left[right].
    QList<double> left{0};
    for (int c = 1; c <= table.getTableColumnCount(); ++c)
        left.append(left.last() + table.getTableColumnWidth(c));
    const int first = plan.rows.first;
    const int last = first + plan.rows.count - 1;
    // top holds the same running edges for the page's rows, starting at 0 for its first row, so
    // row r's top is top[r - first].
    QList<double> top{0};
    for (int r = first; r <= last; ++r)
        top.append(top.last() + table.rowHeight(r));

    // A merged block shows once, from its top-left cell; one cut by the page break shows from
    // the page's first row.
    struct Block {
        QRectF rect;
        text::Cell cell;
    };
    QList<Block> blocks;
    for (int r = first; r <= last; ++r)
        for (int c = 1; c <= table.getTableColumnCount(); ++c) {
            const text::CellRange range = table.rangeAt(r, c);
            // Each block is taken once, at its first column and at its first row or the page's
            // first row, whichever is later: a block over rows 5 to 8 on a page starting at row 7
            // is drawn from row 7.
            if (c != range.column || r != std::max(range.row, first))
                continue;
            const int bottom = std::min(range.lastRow(), last);
            const int right = std::min(range.lastColumn(), table.getTableColumnCount());
            const QRectF rect(QPointF(mmX(left[c - 1]), mmY(top[r - first])),
                              QPointF(mmX(left[right]), mmY(top[bottom - first + 1])));
            blocks.append(Block{rect, table.cell(range.row, range.column)});
        }

    painter.save();
    // The scale is applied after the rectangles are worked out, so the plan's scale shrinks the
    // whole page about the printable area's top-left.
    painter.scale(plan.scale, plan.scale);
    // Backgrounds go first, then text over them, then lines last, so no fill covers a neighbour's
    // text or border.
    for (const Block& block : blocks)
        if (!block.cell.format.background.isEmpty())
            painter.fillRect(block.rect, QColor(block.cell.format.background));
    for (const Block& block : blocks) {
        if (block.cell.text.isEmpty())
            continue;
        const text::CellFormat& format = block.cell.format;
        painter.setFont(cellFont(format));
        painter.setPen(format.color.isEmpty() ? QColor(Qt::black) : QColor(format.color));
        const QRectF inner = block.rect.adjusted(mmX(CellPaddingX), mmY(CellPaddingY),
                                                 -mmX(CellPaddingX), -mmY(CellPaddingY));
        painter.save();
        // The clip keeps overflowing text out of neighbouring cells; the padded rectangle only
        // places the text.
        painter.setClipRect(block.rect);
        painter.drawText(inner, textFlags(format), block.cell.text);
        painter.restore();
    }
    for (const Block& block : blocks) {
        const text::CellBorders& lines = block.cell.format.borders;
        const QRectF& rect = block.rect;
        const auto line = [&](double points, QPointF from, QPointF to) {
            if (points <= 0)
                return;
            // Border widths are in points: 1 pt at 1200 dots per inch gives a pen about 16.7
            // device units wide. dpiX serves horizontal lines too.
            painter.setPen(QPen(Qt::black, points * dpiX / PointsPerInch, Qt::SolidLine, Qt::SquareCap));
            painter.drawLine(from, to);
        };
        line(lines.left, rect.topLeft(), rect.bottomLeft());
        line(lines.top, rect.topLeft(), rect.topRight());
        line(lines.right, rect.topRight(), rect.bottomRight());
        line(lines.bottom, rect.bottomLeft(), rect.bottomRight());
    }
    painter.restore();
}

// What libcups reported for the last request of this thread, which is the job that Qt's print
// engine has just handed over: Qt itself does not look at it. Empty when the job was taken or
// when the print service is not CUPS.
QString printServiceRefusal()
{
    // Loads version 2 of the cups library at run time; without the library or either of its two
    // functions there is nothing to report.
    QLibrary cups(QStringLiteral("cups"), 2);
    using LastError = int (*)();
    using LastErrorString = const char* (*)();
    const auto lastError = reinterpret_cast<LastError>(cups.resolve("cupsLastError"));
    const auto lastErrorString = reinterpret_cast<LastErrorString>(cups.resolve("cupsLastErrorString"));
    constexpr int FirstErrorStatus = 0x0400; // IPP's client and server errors, CUPS's own above them
    if (!lastError || !lastErrorString || lastError() < FirstErrorStatus)
        return {};
    return QStringLiteral("打印服务拒绝了打印任务（%1）").arg(QString::fromUtf8(lastErrorString()));
}

QPageSize::PageSizeId namedPaper(int code)
{
    switch (code) {
    case text::paper::Letter: return QPageSize::Letter;
    case text::paper::A3: return QPageSize::A3;
    case text::paper::A4: return QPageSize::A4;
    case text::paper::A5: return QPageSize::A5;
    case text::paper::B5: return QPageSize::JisB5;
    case text::paper::A6: return QPageSize::A6;
    default: return QPageSize::Custom;
    }
}

} // namespace

GridDataSource::GridDataSource(const QString& name, QObject* parent)
    : QObject(parent)
{
    // The object name is how Grid::dataSource finds this source under its window.
    setObjectName(name);
}

Grid::Grid(QWidget* parent)
    : QWidget(parent)
{
    hide();
}

GridDataSource* Grid::dataSource() const
{
    // An empty name finds nothing; otherwise the first GridDataSource with that object name
    // anywhere under the window is taken.
    if (dataSourceName_.isEmpty())
        return nullptr;
    return window()->findChild<GridDataSource*>(dataSourceName_);
}

QPageLayout pageLayoutFor(const text::PrintInf& settings)
{
    const QPageSize::PageSizeId named = namedPaper(settings.paper);
    // A named paper takes the settings' orientation; a custom size is passed as printedPaperSize
    // gives it, in portrait.
    if (named != QPageSize::Custom)
        return QPageLayout(QPageSize(named),
                           settings.orientation == text::PageOrientation::Landscape
                               ? QPageLayout::Landscape
                               : QPageLayout::Portrait,
                           settings.margins, QPageLayout::Millimeter);
    const QString name = settings.paper == text::paper::Chou4Rotated
                             ? QStringLiteral("Chou #4 Rotated")
                             : QString();
    return QPageLayout(QPageSize(text::printedPaperSize(settings), QPageSize::Millimeter, name),
                       QPageLayout::Portrait, settings.margins, QPageLayout::Millimeter);
}

bool applyPrintSettings(QPrinter& printer, const text::PrintInf& settings)
{
    // With full page off, pageRect is the area inside the margins, which is where paintGridPages
    // plans and paints.
    printer.setFullPage(false);
    printer.setCopyCount(settings.copies);
    const QPageLayout wanted = pageLayoutFor(settings);
    // A printer may refuse the layout and keep its own; the two sizes are logged and false is
    // returned, and prepareDefaultPrinter goes on regardless.
    if (printer.setPageLayout(wanted))
        return true;
    qInfo().noquote() << "printer" << printer.printerName() << "took"
                      << printer.pageLayout().fullRect(QPageLayout::Millimeter) << "mm instead of"
                      << wanted.fullRect(QPageLayout::Millimeter);
    return false;
}

QString paintGridPages(QPrinter& printer, const text::GridTable& table, const PageProgress& progress)
{
    // An empty table is refused before the painter begins, so no empty job reaches the printer.
    if (table.getTableRowCount() == 0 || table.getTableColumnCount() == 0)
        return QStringLiteral("表格是空的");
    const QList<PagePlan> plans = planPages(table, printer.pageRect(QPrinter::Millimeter).size());
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("打印机“%1”无法开始打印").arg(printer.printerName());
    for (int i = 0; i < plans.size(); ++i) {
        // newPage is called only between pages; a failure ends the painter before returning.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return QStringLiteral("打印机“%1”无法换页").arg(printer.printerName());
        }
        if (progress)
            progress(i + 1, plans.size());
        paintPage(painter, table, plans[i], printer.logicalDpiX(), printer.logicalDpiY());
    }
    // A failed end or a printer left in its error state counts as a failure of the whole job.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return QStringLiteral("打印机“%1”出错").arg(printer.printerName());
    return {};
}

int gridPageCount(const text::GridTable& table)
{
    const text::PrintInf settings = table.getTablePrintSettings();
    // The pages are counted on the settings' own layout, with no printer involved, which is the
    // same plan renderGridPage uses.
    return planPages(table, pageLayoutFor(settings).paintRect(QPageLayout::Millimeter).size()).size();
}

QImage renderGridPage(const text::GridTable& table, int page, int dpi)
{
    const QPageLayout layout = pageLayoutFor(table.getTablePrintSettings());
    const QRectF sheet = layout.fullRect(QPageLayout::Millimeter);
    const QRectF area = layout.paintRect(QPageLayout::Millimeter);
    // At 254 dpi there are 10 dots per mm: an A4 sheet of 210 × 297 mm becomes a 2100 × 2970
    // image, and 10000 dots per metre give back a logical dpi of 254, so paintPage scales as it
    // does on a printer.
    const double dotsPerMm = dpi / MmPerInch;
    QImage image(qRound(sheet.width() * dotsPerMm), qRound(sheet.height() * dotsPerMm),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    const QList<PagePlan> plans = planPages(table, area.size());
    if (page < 1 || page > plans.size())
        return image;
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The origin moves to the printable area's top-left, where paintPage expects it, and the
    // margins stay white.
    painter.translate(area.left() * dotsPerMm, area.top() * dotsPerMm);
    paintPage(painter, table, plans[page - 1], image.logicalDpiX(), image.logicalDpiY());
    return image;
}

namespace {

// Why the default printer cannot take a job, or empty.
QString printerProblem(const QPrinterInfo& info, const QPrinter& printer)
{
    if (info.isNull())
        return QStringLiteral("没有默认打印机");
    if (!printer.isValid())
        return QStringLiteral("打印机“%1”不可用").arg(info.printerName());
    return {};
}

// The default printer with the table's paper under the document name.
void prepareDefaultPrinter(QPrinter& printer, const text::GridTable& table, const QString& documentName)
{
    printer.setDocName(documentName);
    applyPrintSettings(printer, table.getTablePrintSettings());
}

// Prints the table on a prepared printer, showing the progress of the pages when asked.
QString printOn(QPrinter& printer, const text::GridTable& table, QWidget* owner, bool showProgress,
                const QString& documentName)
{
    std::unique_ptr<QProgressDialog> progress;
    if (showProgress) {
        progress = std::make_unique<QProgressDialog>(owner);
        progress->setObjectName(QStringLiteral("打印进度"));
        progress->setWindowTitle(QStringLiteral("打印"));
        // With no cancel button and application-modal, the job cannot be stopped from the dialog
        // while the rest of the program waits; a minimum duration of 0 shows the dialog at once.
        progress->setCancelButton(nullptr);
        progress->setWindowModality(Qt::ApplicationModal);
        progress->setMinimumDuration(0);
    }
    const QString failure = paintGridPages(printer, table, [&](int page, int pages) {
        if (!progress)
            return;
        progress->setMaximum(pages);
        progress->setLabelText(QStringLiteral("正在打印“%1”：第 %2 页，共 %3 页")
                                   .arg(documentName).arg(page).arg(pages));
        // The bar shows the pages already done: page 3 of 5 sets it to 2 while page 3 is painted.
        progress->setValue(page - 1);
    });
    if (progress)
        progress->setValue(progress->maximum());
    // The print service is asked only when painting succeeded; otherwise the painting failure is
    // reported.
    return failure.isEmpty() ? printServiceRefusal() : failure;
}

// Qt's preview names none of its tool buttons, its page box or its zoom box to a screen
// reader, which heard only "106.9% selected editable combo box": each is named by what its
// tooltip or its action's text shows.
void nameToolsForReaders(QPrintPreviewDialog& preview)
{
    for (QToolButton* button : preview.findChildren<QToolButton*>()) {
        QAction* action = button->defaultAction();
        // The action's tooltip comes first, then the button's own, then the action's text; '&'
        // mnemonic markers are removed, and names already given are kept.
        QString name = action ? action->toolTip() : button->toolTip();
        if (name.isEmpty() && action)
            name = action->text();
        if (button->accessibleName().isEmpty() && !name.isEmpty())
            button->setAccessibleName(name.remove(QLatin1Char('&')));
    }
    for (QComboBox* zoom : preview.findChildren<QComboBox*>())
        if (zoom->accessibleName().isEmpty())
            zoom->setAccessibleName(QStringLiteral("缩放比例"));
    for (QLineEdit* page : preview.findChildren<QLineEdit*>())
        if (page->accessibleName().isEmpty() && !qobject_cast<QComboBox*>(page->parentWidget()))
            page->setAccessibleName(QStringLiteral("页码"));
}

} // namespace

QAction* previewPrintAction(QPrintPreviewDialog& preview)
{
    // The caption is looked up through Qt's translation for QPrintPreviewDialog, so it matches
    // under whichever language is installed; no match gives nullptr.
    const QString caption = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : preview.findChildren<QAction*>())
        if (action->text() == caption)
            return action;
    return nullptr;
}

bool showGridPrintPreview(Grid& grid, const QString& documentName, const PrintOutcome& printed)
{
    GridDataSource* source = grid.dataSource();
    if (!source)
        return false;
    const text::GridTable& table = source->table;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    QPrinter printer(info, QPrinter::HighResolution);
    prepareDefaultPrinter(printer, table, documentName);
    QPrintPreviewDialog preview(&printer, grid.window());
    preview.setObjectName(QStringLiteral("打印预览"));
    nameToolsForReaders(preview);
    // The preview paints with no progress and ignores painting failures; only the print button
    // reports an outcome.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&table](QPrinter* target) { paintGridPages(*target, table); });
    // The print button prints as printGrid does, at once on the default printer on the table's
    // paper: Qt's own asks for a printer in a dialog that gives the job that printer's default
    // paper and no document name.
    std::optional<QString> outcome;
    if (QAction* print = previewPrintAction(preview)) {
        // Every slot connected to the action's triggered signal is removed first, so Qt's own
        // printer dialog does not open.
        QObject::disconnect(print, &QAction::triggered, nullptr, nullptr);
        QObject::connect(print, &QAction::triggered, &preview, [&] {
            // outcome is set only when the button is used: an empty string means the job printed,
            // and any other text is the reason it did not.
            outcome = printerProblem(info, printer);
            if (outcome->isEmpty())
                outcome = printOn(printer, table, &preview, true, documentName);
            preview.accept();
        });
    }
    preview.resize(900, 600);
    // exec blocks until the preview closes, so the references the print slot holds to printer,
    // info and outcome stay valid.
    preview.exec();
    if (outcome && printed)
        printed(*outcome);
    return true;
}

QString printGrid(Grid& grid, bool showProgress, const QString& documentName)
{
    GridDataSource* source = grid.dataSource();
    if (!source)
        return QStringLiteral("表格没有数据源");
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    QPrinter printer(info, QPrinter::HighResolution);
    if (const QString problem = printerProblem(info, printer); !problem.isEmpty())
        return problem;
    prepareDefaultPrinter(printer, source->table, documentName);
    return printOn(printer, source->table, grid.window(), showProgress, documentName);
}

} // namespace ui
