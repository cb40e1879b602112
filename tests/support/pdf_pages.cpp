/*
 * Drives poppler's and CUPS's command-line tools as child processes, all through run(), which
 * finds each tool and bounds every wait. readPdfPages parses pdftotext's bounding-box output into
 * pages of words, then asks pdfinfo for each page's rotation to turn the page size; pdfPageImage
 * renders one page to a grey picture through a temporary folder. CupsPdfPrinter::prepare must run
 * first: it checks the tools, starts cupsd as root when needed, makes or refreshes the queue and
 * points LPDEST and PRINTER at it. waitForPdf then polls the queue and cups-pdf's output folders,
 * and the destructor undoes what prepare recorded in its flags.
 */
#include "support/pdf_pages.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace testing_support {

namespace {

constexpr int CommandMs = 30000;      // one command of the print service or of poppler
// How long prepare keeps polling lpstat, in 200 ms steps, for a cupsd it started to report itself
// running before giving up.
constexpr int SchedulerStartMs = 20000;
constexpr int JobMs = 90000;          // a job through the filters and ghostscript

const char* const CupsPdfBackend = "/usr/lib/cups/backend/cups-pdf";
// prepare keeps overwriting its choice with each candidate that exists, so the last existing one
// is used: with both installed, the second.
const char* const CupsPdfPpds[] = {"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd",
                                   "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd"};

QString tool(const char* name)
{
    // An empty result means the tool is absent, and every caller treats it so; the sbin folders
    // are searched because cupsd and lpadmin may sit there outside PATH.
    QString path = QStandardPaths::findExecutable(QLatin1String(name));
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(QLatin1String(name),
                                              {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return path;
}

// Runs a command in the C locale; its exit code, -1 when it did not run or end in time.
int run(const char* name, const QStringList& arguments, QString* output = nullptr)
{
    const QString program = tool(name);
    if (program.isEmpty())
        return -1;
    QProcess process;
    // The C locale keeps the tools' messages in the wording that schedulerRunning and the pdfinfo
    // rotation pattern match word for word.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    // Merged channels put error messages into the captured output, so failure texts built from it
    // carry the tool's own complaint.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(CommandMs)) {
        // A tool that hangs is killed and briefly waited for so no child is left running; its
        // output is then not read.
        process.kill();
        process.waitForFinished(1000);
        return -1;
    }
    if (output)
        *output = QString::fromUtf8(process.readAll());
    // A crashed tool gives -1 even if exitCode reads 0, so only a normal exit can count as
    // success.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool schedulerRunning()
{
    // lpstat -r must both exit 0 and print this phrase; an exit code of 0 alone is not taken as a
    // running scheduler.
    QString output;
    return run("lpstat", {QStringLiteral("-r")}, &output) == 0
           && output.contains(QLatin1String("scheduler is running"));
}

QString queue()
{
    return QString::fromLatin1(CupsPdfPrinter::QueueName);
}

} // namespace

// Returns a pointer into words, valid only while that list is unchanged and the page lives.
const PdfWord* PdfPage::find(const QString& text) const
{
    for (const PdfWord& word : words)
        if (word.text == text)
            return &word;
    return nullptr;
}

bool canReadPdf()
{
    // All three are needed: pdftotext for words and boxes, pdfinfo for rotation, pdftoppm for
    // pictures.
    return !tool("pdftotext").isEmpty() && !tool("pdfinfo").isEmpty() && !tool("pdftoppm").isEmpty();
}

QImage pdfPageImage(const QString& path, int page, int dpi, QString* error)
{
    // The folder and the PNG inside it are deleted when this returns, so the picture is loaded
    // before then.
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QString output;
    const QString number = QString::number(page);
    // -singlefile with -f and -l both set to the page makes pdftoppm write exactly prefix.png with
    // no page number in the name; e.g. page 3 at 150 dpi writes <dir>/page.png.
    if (run("pdftoppm", {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                         QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), number,
                         QStringLiteral("-l"), number, path, prefix},
            &output)
        != 0) {
        if (error)
            *error = QStringLiteral("pdftoppm could not draw page %1 of %2: %3").arg(number, path, output);
        return {};
    }
    QImage image(prefix + QStringLiteral(".png"));
    if (image.isNull() && error)
        *error = QStringLiteral("pdftoppm drew no page %1 of %2").arg(number, path);
    // Converted again so a loaded picture comes back as 8-bit grey whatever format the PNG had; a
    // null image stays null.
    return image.convertToFormat(QImage::Format_Grayscale8);
}

QList<PdfPage> readPdfPages(const QString& path, QString* error)
{
    QString output;
    // The "-" sends the bounding-box HTML to standard output, where run captures it.
    if (run("pdftotext", {QStringLiteral("-bbox"), path, QStringLiteral("-")}, &output) != 0) {
        if (error)
            *error = QStringLiteral("pdftotext could not read %1: %2").arg(path, output);
        return {};
    }
    // The patterns are function statics, compiled once per process; each needs a whole element on
    // one line.
    static const QRegularExpression pageLine(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression wordLine(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfPage> pages;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        // A page line starts a new page; its size is unturned and is corrected after pdfinfo runs.
        if (const auto page = pageLine.match(line); page.hasMatch()) {
            pages.append(PdfPage{QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble()), {}});
        } else if (const auto word = wordLine.match(line); word.hasMatch() && !pages.isEmpty()) {
            const QRectF box(QPointF(word.captured(1).toDouble(), word.captured(2).toDouble()),
                             QPointF(word.captured(3).toDouble(), word.captured(4).toDouble()));
            pages.last().words.append(
                PdfWord{QTextDocumentFragment::fromHtml(word.captured(5)).toPlainText(), box});
        }
    }
    // pdftotext places the words on the page as it is shown, turned by the page's rotation, but
    // gives the page's size unturned; pdfinfo tells the rotation.
    QString info;
    // Asks for the range 1 to the number of pages found, since pdfinfo lists per-page lines only
    // for the -f to -l range.
    if (run("pdfinfo", {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                        QString::number(pages.size()), path},
            &info)
        != 0) {
        if (error)
            *error = QStringLiteral("pdfinfo could not read %1: %2").arg(path, info);
        return {};
    }
    // Multiline lets ^ match at each line start, so every "Page N rot: R" line of the listing is
    // found.
    static const QRegularExpression rotation(QStringLiteral(R"re(^Page\s+(\d+) rot:\s+(\d+))re"),
                                             QRegularExpression::MultilineOption);
    for (auto it = rotation.globalMatch(info); it.hasNext();) {
        const auto match = it.next();
        const int page = match.captured(1).toInt();
        // Only 90 and 270, and their equivalents past 360, swap the sides: e.g. rot 270 gives 270
        // % 180 == 90, so a 595×842 page becomes 842×595, while 180 leaves it as it was. Page
        // numbers outside the pages read are ignored.
        if (page >= 1 && page <= pages.size() && match.captured(2).toInt() % 180 == 90)
            pages[page - 1].size.transpose();
    }
    return pages;
}

// Both variables are saved before being overwritten so the destructor can put them back; both are
// set because libcups reads LPDEST before PRINTER.
NoDefaultPrinter::NoDefaultPrinter() : lpdest_(qgetenv("LPDEST")), printer_(qgetenv("PRINTER"))
{
    qputenv("LPDEST", "YanheNoSuchPrinter");
    qputenv("PRINTER", "YanheNoSuchPrinter");
}

NoDefaultPrinter::~NoDefaultPrinter()
{
    qputenv("LPDEST", lpdest_);
    qputenv("PRINTER", printer_);
}

CupsPdfPrinter::~CupsPdfPrinter()
{
    // The environment is restored only if prepare got as far as saving it; before that the old
    // values were never read.
    if (prepared_) {
        qputenv("LPDEST", oldLpdest_);
        qputenv("PRINTER", oldPrinter_);
    }
    // Each PDF that waitForPdf handed out is deleted, so runs leave no files in the spool folders.
    for (const QString& file : written_)
        QFile::remove(file);
    // The queue is removed only if this object made it, and before the scheduler is stopped, since
    // lpadmin talks to the running cupsd.
    if (madeQueue_)
        run("lpadmin", {QStringLiteral("-x"), queue()});
    // Only a cupsd this object started is stopped: first asked to end, then killed if it has not
    // finished within ten seconds.
    if (scheduler_) {
        scheduler_->terminate();
        if (!scheduler_->waitForFinished(10000)) {
            scheduler_->kill();
            scheduler_->waitForFinished(2000);
        }
    }
}

QString CupsPdfPrinter::prepare()
{
    // Every check returns a reason early; nothing on the system is changed until all tools, the
    // backend and a PPD are found.
    if (!canReadPdf())
        return QStringLiteral("pdftotext (poppler-utils) is not installed");
    for (const char* name : {"lpstat", "lpadmin", "cupsd", "cupsaccept", "cupsreject"})
        if (tool(name).isEmpty())
            return QStringLiteral("%1 (cups) is not installed").arg(QLatin1String(name));
    QString ppd;
    for (const char* candidate : CupsPdfPpds)
        if (QFile::exists(QLatin1String(candidate)))
            ppd = QLatin1String(candidate);
    if (!QFile::exists(QLatin1String(CupsPdfBackend)) || ppd.isEmpty())
        return QStringLiteral("printer-driver-cups-pdf is not installed");
    // Starting cupsd and making or changing a queue need root; without it prepare can only use
    // what already exists.
    const bool root = geteuid() == 0;

    if (!schedulerRunning()) {
        if (!root)
            return QStringLiteral("the CUPS scheduler is not running, and only root may start it");
        scheduler_ = std::make_unique<QProcess>();
        // -f keeps cupsd in the foreground so this QProcess owns it and the destructor can stop
        // it; its errors go to the test's own stderr.
        scheduler_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        scheduler_->start(tool("cupsd"), {QStringLiteral("-f")});
        if (!scheduler_->waitForStarted(CommandMs))
            return QStringLiteral("cupsd did not start: ") + scheduler_->errorString();
        // Polls every 200 ms; a cupsd that exits early or stays silent past SchedulerStartMs fails
        // prepare. scheduler_ stays set either way, so the destructor still stops it.
        for (int waited = 0; !schedulerRunning(); waited += 200) {
            if (waited > SchedulerStartMs || scheduler_->state() == QProcess::NotRunning)
                return QStringLiteral("the CUPS scheduler did not come up");
            QThread::msleep(200);
        }
    }

    // cups-pdf turns each job into PostScript and back; with the default renderer the text
    // comes back as Type 3 glyphs that pdftotext cannot read, with poppler's cairo renderer
    // Latin text stays text.
    const QStringList renderer = {QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo")};
    // A non-zero lpstat -v for the queue is taken as the queue missing.
    if (run("lpstat", {QStringLiteral("-v"), queue()}) != 0) {
        if (!root)
            return QStringLiteral("no queue %1, and only root may make it").arg(queue());
        // -E enables the queue and lets it take jobs as it is made; the renderer option goes into
        // the same command.
        if (run("lpadmin", QStringList{QStringLiteral("-p"), queue(), QStringLiteral("-v"),
                                       QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), ppd,
                                       QStringLiteral("-E")}
                               + renderer)
            != 0)
            return QStringLiteral("lpadmin could not make the queue %1").arg(queue());
        // Set only after lpadmin succeeds, so the destructor removes only a queue this object
        // made.
        madeQueue_ = true;
    } else if (root) {
        run("lpadmin", QStringList{QStringLiteral("-p"), queue()} + renderer);
        run("cupsenable", {queue()});
        acceptJobs(true);
    }

    // The default printer of this process only: libcups takes LPDEST, then PRINTER, before the
    // machine's own default, which stays as it is.
    oldLpdest_ = qgetenv("LPDEST");
    oldPrinter_ = qgetenv("PRINTER");
    // prepared_ is set before the variables change, so the destructor restores them even when the
    // check below fails.
    prepared_ = true;
    qputenv("LPDEST", CupsPdfPrinter::QueueName);
    qputenv("PRINTER", CupsPdfPrinter::QueueName);
    // QPrinterInfo asks the print system for the default, so this confirms the variables took
    // effect for this process.
    if (QPrinterInfo::defaultPrinterName() != queue())
        return QStringLiteral("%1 could not be made the default printer").arg(queue());
    return {};
}

bool CupsPdfPrinter::acceptJobs(bool accept)
{
    return run(accept ? "cupsaccept" : "cupsreject", {queue()}) == 0;
}

QStringList CupsPdfPrinter::outputFolders() const
{
    // cups-pdf reads the queue's own configuration when there is one, else the common one.
    QString configuration = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(queue());
    if (!QFile::exists(configuration))
        configuration = QStringLiteral("/etc/cups/cups-pdf.conf");
    // Defaults used when the configuration lacks Out or AnonDirName or cannot be read.
    QString out = QStringLiteral("/var/spool/cups-pdf/${USER}");
    QString anonymous = QStringLiteral("/var/spool/cups-pdf/ANONYMOUS");
    QFile file(configuration);
    if (file.open(QIODevice::ReadOnly))
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            // A line counts only when it splits into exactly two words and the first is the key;
            // other settings and comment lines are passed over.
            const QStringList words = line.trimmed().split(QRegularExpression(QStringLiteral("\\s+")));
            if (words.size() == 2 && words[0] == QLatin1String("Out"))
                out = words[1];
            if (words.size() == 2 && words[0] == QLatin1String("AnonDirName"))
                anonymous = words[1];
        }
    // Only the Out folder is expanded, with the effective user's home and name: e.g.
    // /var/spool/cups-pdf/${USER} becomes /var/spool/cups-pdf/root under root. The anonymous
    // folder is returned as read.
    if (const passwd* user = getpwuid(geteuid())) {
        out.replace(QLatin1String("${HOME}"), QString::fromLocal8Bit(user->pw_dir));
        out.replace(QLatin1String("${USER}"), QString::fromLocal8Bit(user->pw_name));
    }
    return {out, anonymous};
}

QString CupsPdfPrinter::waitForPdf(const QString& token, QString* log)
{
    // Up to 361 rounds, waited running 0 to JobMs in 250 ms steps, each sleeping 250 ms after its
    // check.
    for (int waited = 0; waited <= JobMs; waited += 250) {
        QString pending;
        // The folders are searched only once lpstat -o lists no pending job for the queue, so a
        // file is looked for only after its job has left the queue.
        const bool idle = run("lpstat", {QStringLiteral("-o"), queue()}, &pending) == 0
                          && pending.trimmed().isEmpty();
        if (idle)
            for (const QString& folder : outputFolders())
                for (const QFileInfo& pdf : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
                    if (pdf.fileName().contains(token) && pdf.size() > 0) {
                        written_.append(pdf.absoluteFilePath());
                        return pdf.absoluteFilePath();
                    }
        QThread::msleep(250);
    }
    // On timeout the log holds every job of the queue, done or not, and the folders searched, for
    // the failing test to print.
    if (log) {
        QString jobs;
        run("lpstat", {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue()}, &jobs);
        *log = QStringLiteral("jobs: %1; looked in %2").arg(jobs, outputFolders().join(QStringLiteral(", ")));
    }
    return {};
}

} // namespace testing_support
