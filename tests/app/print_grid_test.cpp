// The grid print: a grid finds its data source by name, pages come out on paper 87 with a break
// every rows-per-page rows, in Qt's PDF output, in the preview and on a CUPS printer.

#include "support/pdf_pages.h"
#include "support/fixtures.h"

#include "ui/print_grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QDateTime>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using testing_support::PdfPage;
using testing_support::readPdfPages;

namespace {

// Checks the grid print path. A ui::Grid finds its data source by the source's name among the
// objects of its window. pageLayoutFor and applyPrintSettings turn a table's print settings into a
// Qt page layout. paintGridPages paints the table page by page into a QPrinter and reports
// progress. The PDFs are read back with readPdfPages, and each word's box is compared with the
// cell the table's millimetre sizes predict. PointsPerMm converts millimetres to PDF points at 72
// per inch; 1 mm is about 2.835 pt.
constexpr double PointsPerMm = 72 / 25.4;

// Six rows of three cells, three rows a page, on paper 87 with the bill's margins.
text::GridTable sixRowGrid()
{
    // The margins list reads left, top, right, bottom, matching QMarginsF(8, 5, 7, 5) in the
    // layout test. The columns add up to 120 mm and each row is 10 mm, so one page of three rows
    // is 30 mm high.
    text::GridTable table;
    const bool loaded = table.loadTableText(R"({
      "gridTable": 1,
      "print": {"paper": 87, "margins": [8, 5, 7, 5], "rowsPerPage": 3},
      "columns": [40, 50, 30],
      "formats": {"cell": {"font": "WenQuanYi Micro Hei", "size": 10, "borders": 0.5}},
      "rows": [{"height": 10, "format": "cell"}, {"height": 10, "format": "cell"},
               {"height": 10, "format": "cell"}, {"height": 10, "format": "cell"},
               {"height": 10, "format": "cell"}, {"height": 10, "format": "cell"}]
    })");
    // EXPECT rather than ASSERT, because a gtest fatal assertion can only return from a void
    // function and this one returns the table.
    EXPECT_TRUE(loaded);
    // Each cell gets "R<row>C<column>", so every text is unique and names the cell it must print
    // in; row 4, column 2 gets "R4C2".
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 3; ++c)
            table.setTableCellText(r, c, QStringLiteral("R%1C%2").arg(r).arg(c));
    return table;
}

// Where cell (row, column) of the six-row grid stands on its page, in points.
QRectF sixRowCell(int row, int column)
{
    // Column left edges in mm are running sums of the 40, 50 and 30 mm widths, and 120 is the
    // right edge of the last column.
    const double left[] = {0, 40, 90, 120};
    // Rows restart at the top of each page: row 5 gives (5 - 1) % 3 = 1, the second slot on page
    // two.
    const int onPage = (row - 1) % 3;
    // Every cell is shifted by the left margin of 8 and the top margin of 5. For row 5, column 2
    // the box spans x 48 to 98 mm and y 15 to 25 mm, then is scaled to points.
    return QRectF(QPointF(8 + left[column - 1], 5 + onPage * 10.0) * PointsPerMm,
                  QPointF(8 + left[column], 5 + (onPage + 1) * 10.0) * PointsPerMm);
}

// Two pages of 205 x 90 mm; every cell's text inside its cell on its page.
void expectSixRowPages(const QList<PdfPage>& pages)
{
    ASSERT_EQ(pages.size(), 2);
    for (const PdfPage& page : pages) {
        // 205 by 90 mm is the sheet the layout test expects. The 1.5 pt tolerance allows about
        // half a millimetre either way.
        EXPECT_NEAR(page.size.width(), 205 * PointsPerMm, 1.5);
        EXPECT_NEAR(page.size.height(), 90 * PointsPerMm, 1.5);
    }
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 3; ++c) {
            const QString text = QStringLiteral("R%1C%2").arg(r).arg(c);
            // Rows 1 to 3 belong on page one and rows 4 to 6 on page two. (r - 1) / 3 is 0 or 1,
            // and 1 minus that value picks the other page.
            const PdfPage& page = pages[(r - 1) / 3];
            const PdfPage& other = pages[1 - (r - 1) / 3];
            const testing_support::PdfWord* word = page.find(text);
            ASSERT_NE(word, nullptr) << text.toStdString() << " on page " << (r - 1) / 3 + 1;
            // Only the centre of the word's box must fall inside the cell. Font metrics may shift
            // the edges a little, but a text drawn in the wrong cell still fails.
            EXPECT_TRUE(sixRowCell(r, c).contains(word->box.center()))
                << text.toStdString() << " at " << word->box.center().x() << ","
                << word->box.center().y();
            EXPECT_EQ(other.find(text), nullptr) << text.toStdString() << " on one page only";
        }
}

// A window holding the output data source and a grid, as the sale window does.
struct GridWindow {
    QWidget window;
    // Both members are children of window and are built in their initialisers. The constructor
    // body then names the grid and links it to "数据源1".
    ui::GridDataSource* source = new ui::GridDataSource(QStringLiteral("数据源1"), &window);
    ui::Grid* grid = new ui::Grid(&window);
    GridWindow()
    {
        grid->setObjectName(QStringLiteral("表格1"));
        grid->setDataSourceName(QStringLiteral("数据源1"));
    }
};

TEST(GridPrint, AGridShowsTheDataSourceItsNameNames)
{
    QWidget window;
    auto* template_ = new ui::GridDataSource(QStringLiteral("数据源2"), &window);
    auto* output = new ui::GridDataSource(QStringLiteral("数据源1"), &window);
    auto* panel = new QWidget(&window);
    // The grid sits in a child panel rather than directly in window, yet the lookup below still
    // reaches sources that are not its siblings.
    ui::Grid grid(panel);
    EXPECT_EQ(grid.dataSource(), nullptr);
    grid.setDataSourceName(QStringLiteral("数据源1"));
    EXPECT_EQ(grid.dataSource(), output);
    grid.setDataSourceName(QStringLiteral("数据源2"));
    EXPECT_EQ(grid.dataSource(), template_);
    grid.setDataSourceName(QString());
    EXPECT_EQ(grid.dataSource(), nullptr) << "the grid lets go while the output is rebuilt";
    // A name that no source carries gives null rather than keeping the previous source.
    grid.setDataSourceName(QStringLiteral("数据源3"));
    EXPECT_EQ(grid.dataSource(), nullptr);

    window.show();
    EXPECT_FALSE(grid.isVisible()) << "a grid has no look of its own";
}

TEST(GridPrint, PaperEightySevenIsOnePage205WideAnd90HighTurnedOnce)
{
    text::PrintInf settings;
    // Chou4Rotated is the paper these tests call 87. With margins 8, 5, 7, 5 the paint rect is 205
    // - 8 - 7 = 190 by 90 - 5 - 5 = 80 mm.
    settings.paper = text::paper::Chou4Rotated;
    settings.margins = QMarginsF(8, 5, 7, 5);
    const QPageLayout layout = ui::pageLayoutFor(settings);
    EXPECT_EQ(layout.orientation(), QPageLayout::Portrait)
        << "the print service must not turn the already rotated paper again";
    const QRectF sheet = layout.fullRect(QPageLayout::Millimeter);
    EXPECT_NEAR(sheet.width(), 205, 0.1);
    EXPECT_NEAR(sheet.height(), 90, 0.1);
    const QRectF area = layout.paintRect(QPageLayout::Millimeter);
    EXPECT_NEAR(area.width(), 190, 0.1);
    EXPECT_NEAR(area.height(), 80, 0.1);

    // For A4 landscape, a width of 297 shows that orientation does swap the sides of a named
    // paper, while the size id stays A4.
    settings.paper = text::paper::A4;
    settings.orientation = text::PageOrientation::Landscape;
    const QPageLayout a4 = ui::pageLayoutFor(settings);
    EXPECT_EQ(a4.pageSize().id(), QPageSize::A4) << "named papers keep their name for the printer";
    EXPECT_NEAR(a4.fullRect(QPageLayout::Millimeter).width(), 297, 0.1);
}

TEST(GridPrint, QtsPdfOutputHasTwoPagesOfPaperEightySevenWithEveryCellInPlace)
{
    if (!testing_support::canReadPdf())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    text::GridTable table = sixRowGrid();
    table.setTableCellText(6, 3, QStringLiteral("总合计"));
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("grid.pdf")));
    // applyPrintSettings copies the table's paper and margins onto the printer. It reports success
    // here for a PdfFormat printer.
    EXPECT_TRUE(ui::applyPrintSettings(printer, table.getTablePrintSettings()));
    int lastProgress = 0;
    // The callback gets (page, pages) once per page, in order. Six rows at three per page must
    // give (1, 2) and then (2, 2). An empty returned string means no error.
    EXPECT_EQ(ui::paintGridPages(printer, table,
                                 [&](int page, int pages) {
                                     EXPECT_EQ(page, lastProgress + 1);
                                     EXPECT_EQ(pages, 2);
                                     lastProgress = page;
                                 }),
              QString());
    // Shows the callback also ran for the last page, not only the first.
    EXPECT_EQ(lastProgress, 2);

    QString error;
    const QList<PdfPage> pages = readPdfPages(printer.outputFileName(), &error);
    ASSERT_FALSE(pages.isEmpty()) << error.toStdString();
    // The text is looked up on the second page because row 6 lands there. Finding it as a word
    // shows the PDF keeps Chinese as text and not as drawn shapes.
    const testing_support::PdfWord* chinese = pages[1].find(QStringLiteral("总合计"));
    ASSERT_NE(chinese, nullptr) << "Chinese texts stay text";
    EXPECT_TRUE(sixRowCell(6, 3).contains(chinese->box.center()));
    // The original text is put back and the table painted again into the same file. Re-reading
    // that file then checks the full layout, so a second run on the same printer must write a
    // complete two-page document.
    table.setTableCellText(6, 3, QStringLiteral("R6C3"));
    ui::paintGridPages(printer, table);
    expectSixRowPages(readPdfPages(printer.outputFileName()));
}

TEST(GridPrint, APrinterLackingThePaperStillPrintsTheWholePageScaledToFit)
{
    if (!testing_support::canReadPdf())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    text::GridTable table = sixRowGrid();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("small.pdf")));
    // The printer keeps its A6 paper (105 x 148 mm): narrower than the grid's 120 mm.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait,
                                      QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    EXPECT_EQ(ui::paintGridPages(printer, table), QString());
    const QList<PdfPage> pages = readPdfPages(printer.outputFileName());
    // The table's rows-per-page setting decides the page breaks even though the A6 paper is too
    // narrow.
    ASSERT_EQ(pages.size(), 2) << "the page breaks stay where the table puts them";
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 3; ++c) {
            const auto* word = pages[(r - 1) / 3].find(QStringLiteral("R%1C%2").arg(r).arg(c));
            ASSERT_NE(word, nullptr);
            // The printable width ends at 105 - 5 = 100 mm, and no word may reach past it.
            EXPECT_LE(word->box.right(), (105 - 5) * PointsPerMm) << "inside the printable width";
        }
    // Columns keep their order and proportions: the third column starts at 90/120 of 95 mm.
    const auto* third = pages[0].find(QStringLiteral("R1C3"));
    // The grid's 120 mm is scaled into the 95 mm between the A6 margins. So the third column
    // starts at 5 + 95 * 90 / 120 = 76.25 mm, about 216 pt, and R1C3 must begin to the right of
    // that.
    EXPECT_GT(third->box.left(), (5 + 95 * 90 / 120.0) * PointsPerMm);
}

// Opens the grid's preview, looks at it once it shows, and closes it; a watchdog closes any
// dialog left open. What showGridPrintPreview returns.
bool previewing(GridWindow& host, const std::function<void(QPrintPreviewDialog&)>& look)
{
    // A zero-delay timer fires only when an event loop runs, and the preview's modal run provides
    // one. The lambda then finds the visible preview, lets look inspect it and rejects it so
    // showGridPrintPreview returns.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(widget); preview && preview->isVisible()) {
                look(*preview);
                preview->reject();
            }
    });
    // The watchdog lives on this stack frame and stops when previewing returns. It only fires if a
    // dialog is still open after 10 seconds, and then it rejects every top-level dialog.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget))
                dialog->reject();
    });
    watchdog.start(10000);
    // The result tells whether a preview was shown at all. The tests check it with EXPECT or
    // ASSERT.
    return ui::showGridPrintPreview(*host.grid, QStringLiteral("网格"));
}

TEST(GridPrint, ThePreviewShowsTheDataSourcesPagesAndReturnsWhenClosed)
{
    GridWindow host;
    host.source->table = sixRowGrid();
    int shownPages = -1;
    QString title;
    // If findChild finds no preview widget, shownPages stays at -1, so the check below fails
    // instead of passing by chance.
    EXPECT_TRUE(previewing(host, [&](QPrintPreviewDialog& preview) {
        if (auto* pages = preview.findChild<QPrintPreviewWidget*>())
            shownPages = pages->pageCount();
        title = preview.windowTitle();
    }));
    EXPECT_EQ(shownPages, 2);
    EXPECT_FALSE(title.isEmpty());

    host.grid->setDataSourceName(QString());
    EXPECT_FALSE(ui::showGridPrintPreview(*host.grid, QStringLiteral("网格"))) << "nothing to preview, nothing shown";
}

TEST(GridPrint, ThePreviewsToolButtonsPageBoxAndZoomBoxHaveNamesAReaderSays)
{
    GridWindow host;
    host.source->table = sixRowGrid();
    QStringList unnamed;
    QString printName, zoomName, pageName;
    int buttons = 0;
    ASSERT_TRUE(previewing(host, [&](QPrintPreviewDialog& preview) {
        for (QToolButton* button : preview.findChildren<QToolButton*>()) {
            // Hidden buttons and buttons without a default action are skipped, so only visible
            // toolbar actions count toward the more than ten expected.
            if (!button->isVisible() || !button->defaultAction())
                continue;
            ++buttons;
            if (button->accessibleName().isEmpty())
                unnamed << button->defaultAction()->text();
            // previewPrintAction picks out the dialog's print action. Its button's name must be
            // non-empty and must not keep the '&' that Qt action texts use for mnemonics.
            if (button->defaultAction() == ui::previewPrintAction(preview))
                printName = button->accessibleName();
        }
        if (auto* zoom = preview.findChild<QComboBox*>())
            zoomName = zoom->accessibleName();
        // Any line edit inside a combo box is skipped, so the one left is the page number box.
        for (QLineEdit* box : preview.findChildren<QLineEdit*>())
            if (!qobject_cast<QComboBox*>(box->parentWidget()))
                pageName = box->accessibleName();
    }));
    EXPECT_GT(buttons, 10);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u',').toStdString();
    EXPECT_FALSE(printName.isEmpty());
    EXPECT_FALSE(printName.contains(u'&'));
    EXPECT_EQ(zoomName, QStringLiteral("缩放比例"));
    EXPECT_EQ(pageName, QStringLiteral("页码"));
}

TEST(GridPrint, WithoutADefaultPrinterPrintingFailsWithAReason)
{
    // NoDefaultPrinter holds for the rest of this test's scope, and the grid still has its data
    // source linked.
    testing_support::NoDefaultPrinter none;
    GridWindow host;
    host.source->table = sixRowGrid();
    EXPECT_EQ(ui::printGrid(*host.grid, true, QStringLiteral("张三的销售账单")),
              QStringLiteral("没有默认打印机"));
    // Even with no default printer, a missing data source gives its own reason, so that check wins
    // over the printer one.
    host.grid->setDataSourceName(QStringLiteral("数据源9"));
    EXPECT_EQ(ui::printGrid(*host.grid, true, QStringLiteral("张三的销售账单")),
              QStringLiteral("表格没有数据源"));
}

// Printing for real: the grid goes through CUPS to a cups-pdf queue made the default printer.
class CupsGridPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // prepare returns an empty string when the queue is ready, and otherwise the reason shown
        // in the skip message.
        const QString why = printer.prepare();
        if (!why.isEmpty())
            GTEST_SKIP() << "no CUPS PDF printer: " << why.toStdString();
        host.source->table = sixRowGrid();
    }
    // A document name that no earlier job used.
    static QString uniqueName()
    {
        // The milliseconds are cut to eight digits to keep the name short. A name repeats only for
        // runs a multiple of 100000000 ms apart, about 27.8 hours.
        return QStringLiteral("yhgrid%1").arg(QDateTime::currentMSecsSinceEpoch() % 100000000);
    }

    testing_support::CupsPdfPrinter printer;
    GridWindow host;
};

TEST_F(CupsGridPrint, SixRowsPrintOnTheDefaultPrinterAsTwoPagesWithTheirCellsInPlace)
{
    const QString name = uniqueName();
    QString progressLabel;
    // The timer fires once an event loop runs during printGrid, while its progress dialog is
    // visible, and records that dialog's label.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(widget); progress && progress->isVisible())
                progressLabel = progress->labelText();
    });
    EXPECT_EQ(ui::printGrid(*host.grid, true, name), QString());
    EXPECT_TRUE(progressLabel.contains(name)) << progressLabel.toStdString();

    QString log;
    // waitForPdf looks for the output by document name, which is why each job needs its own name.
    // On failure, log holds what the wait saw.
    const QString pdf = printer.waitForPdf(name, &log);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF from the queue: " << log.toStdString();
    expectSixRowPages(readPdfPages(pdf));
}

TEST_F(CupsGridPrint, AJobThePrintServiceRefusesIsReportedWithItsReason)
{
    if (!printer.acceptJobs(false))
        GTEST_SKIP() << "the queue cannot be made to refuse jobs here";
    const QString reason = ui::printGrid(*host.grid, false, uniqueName());
    // Jobs are accepted again right after the call, so the queue is left usable for the other CUPS
    // tests.
    printer.acceptJobs(true);
    EXPECT_TRUE(reason.startsWith(QStringLiteral("打印服务拒绝了打印任务"))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QLatin1String(testing_support::CupsPdfPrinter::QueueName)))
        << reason.toStdString();
}

} // namespace
