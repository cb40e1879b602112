#pragma once
// The grid print: data sources that hold a grid table (src/text/grid_table.h), a grid bound to a
// data source by name, its print preview and its printing on the default printer. The pages
// are painted the same way on paper, in the preview, in a PDF file and in a picture.

#include "text/grid_table.h"

#include <QPageLayout>
#include <QWidget>

#include <functional>

class QAction;
class QImage;
class QPrintPreviewDialog;
class QPrinter;

namespace ui {

// A window's unit that holds one table; grids find it by its object name.
class GridDataSource : public QObject {
    Q_OBJECT
public:
    GridDataSource(const QString& name, QObject* parent);

    text::GridTable table;
};

// A grid that shows and prints the data source named in its data-source name: the
// GridDataSource of that object name in the grid's window. It has no look of its own on screen.
class Grid : public QWidget {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    void setDataSourceName(const QString& name) { dataSourceName_ = name; }
    QString dataSourceName() const { return dataSourceName_; }
    // The named data source; nullptr while the name is empty or names none.
    GridDataSource* dataSource() const;

private:
    QString dataSourceName_;
};

// The page the print settings ask for, as it comes out of the printer: paper 87 in portrait is
// 205 mm wide and 90 mm high. Rotated and custom papers are given as the sheet they print on,
// upright, so that no print service turns them a second time.
QPageLayout pageLayoutFor(const text::PrintInf& settings);

// Puts the print settings on a printer: paper, orientation, margins, copies. False when the
// printer did not take the page as asked (a printer lacking the paper keeps its own); it still
// prints, each page scaled down to fit what it has.
bool applyPrintSettings(QPrinter& printer, const text::PrintInf& settings);

// Told before each page is painted: its number and the number of pages.
using PageProgress = std::function<void(int page, int pages)>;

// Paints the table on a printer whose settings are in place: the rows of each page (a break
// after every rows-per-page rows), scaled down when they do not fit the printable area. Empty
// when every page was painted, otherwise why not.
QString paintGridPages(QPrinter& printer, const text::GridTable& table,
                       const PageProgress& progress = {});

// How many pages the table takes on its own paper.
int gridPageCount(const text::GridTable& table);
// One page (from 1) on the table's own paper, as a picture at `dpi` dots per inch.
QImage renderGridPage(const text::GridTable& table, int page, int dpi);

// Told what became of a print: empty when the job went to the print service, otherwise why not.
using PrintOutcome = std::function<void(const QString& failure)>;

// Qt's print preview of the grid's data source, modal, on the default printer's page set up
// as printGrid sets it. Its print button prints as printGrid does (same printer, paper and
// document name), closes the preview and tells `printed` the outcome. False (and nothing
// shown) when the grid names no data source.
bool showGridPrintPreview(Grid& grid, const QString& documentName, const PrintOutcome& printed = {});
// The print button of a print preview.
QAction* previewPrintAction(QPrintPreviewDialog& preview);

// Prints the grid's data source at once on the default printer with the table's print settings
// under the document name, showing the progress of the pages when asked. Empty when the job
// went to the print service; otherwise the reason it did not (no printer, the printer or the
// print service refusing the job), for the caller to show after "打印失败：".
QString printGrid(Grid& grid, bool showProgress, const QString& documentName);

} // namespace ui
