#pragma once
// Reading printed PDF files back, a process without a default printer, and a CUPS queue that
// prints into PDF files for the tests that print for real.

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <memory>

namespace testing_support {

// One word of a PDF page and where it stands, in points from the page's top-left.
struct PdfWord {
    QString text;
    QRectF box;
};

struct PdfPage {
    QSizeF size; // points, as the page is shown (turned by its rotation)
    QList<PdfWord> words;
    // The first word with this text, or nullptr.
    const PdfWord* find(const QString& text) const;
};

// The pages of a PDF file as pdftotext and pdfinfo read them; empty when it cannot. `error` says why.
QList<PdfPage> readPdfPages(const QString& path, QString* error = nullptr);
// Whether poppler's tools are there to read them.
bool canReadPdf();
// One page (from 1) of a PDF file as poppler draws it, turned as it is shown, in grey at `dpi`
// dots per inch; a null picture when it cannot. For what pdftotext cannot read: a print
// service's round trip may keep the glyphs' shapes but lose which characters they are.
QImage pdfPageImage(const QString& path, int page, int dpi, QString* error = nullptr);

// Makes the default printer of this process one that does not exist, while it lives.
class NoDefaultPrinter {
public:
    NoDefaultPrinter();
    ~NoDefaultPrinter();
    NoDefaultPrinter(const NoDefaultPrinter&) = delete;
    NoDefaultPrinter& operator=(const NoDefaultPrinter&) = delete;

private:
    QByteArray lpdest_;
    QByteArray printer_;
};

// A CUPS queue of the cups-pdf driver made the default printer of this process. prepare()
// starts the scheduler when it is not running and makes the queue when it is missing (both as
// root only); the destructor undoes what prepare did. Every wait is bounded.
class CupsPdfPrinter {
public:
    static constexpr const char* QueueName = "YanheGridPdf";

    CupsPdfPrinter() = default;
    ~CupsPdfPrinter();
    CupsPdfPrinter(const CupsPdfPrinter&) = delete;
    CupsPdfPrinter& operator=(const CupsPdfPrinter&) = delete;

    // Empty when the queue is ready and the default; otherwise why it cannot be.
    QString prepare();
    // Stops the queue taking jobs, or lets it take them again.
    bool acceptJobs(bool accept);
    // Waits (bounded) until the queue has no job left and a PDF whose name holds `token` is in
    // cups-pdf's output folders; its path, or empty.
    QString waitForPdf(const QString& token, QString* log = nullptr);

private:
    QStringList outputFolders() const;

    std::unique_ptr<QProcess> scheduler_;
    bool madeQueue_ = false;
    QByteArray oldLpdest_;
    QByteArray oldPrinter_;
    bool prepared_ = false;
    QStringList written_;
};

} // namespace testing_support
