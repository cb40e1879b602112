#include "ui/csv_export.h"

#include "data/failure_text.h"
#include "text/csv.h"
#include "text/save_file.h"
#include "ui/file_dialogs.h"
#include "ui/message_service.h"
#include "ui/multi_column_list.h"
#include "ui/wait_cursor.h"

#include <QDate>
#include <QDir>
#include <QStandardPaths>

namespace ui {
namespace {

const QString Suffix = QStringLiteral(".csv");

} // namespace

void exportListToCsv(QWidget* owner, const QString& title, const MultiColumnList* list)
{
    // The file offered is named after the list and the day, on the desktop.
    const QString offered = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + QLatin1Char('/')
                            + title + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + Suffix;
    QString path = saveFileName(owner, title + QStringLiteral("导出csv"), QDir::toNativeSeparators(offered),
                                QStringLiteral("CSV文件|*.csv"), Suffix.mid(1));
    if (path.isEmpty())
        return;
    if (!path.endsWith(Suffix, Qt::CaseInsensitive))
        path += Suffix;

    // The whole file or nothing: a failed write leaves an earlier file of that name as it was.
    text::SaveResult saved = text::SaveResult::NotWritable;
    {
        WaitCursor wait;
        // One snapshot, taken without letting other events run: a click during the export
        // cannot put two pages into one file.
        QStringList header;
        for (int c = 1; c <= list->columnCount(); ++c)
            header << list->columnTitle(c);
        // A list read as it is shown reads the rows not shown yet first; rows that cannot be
        // read would be missing from the file, which is then not written.
        const bool read = list->readEveryRow();
        QList<QStringList> rows;
        for (int r = 1; read && r <= list->rowCount(); ++r) {
            QStringList row;
            for (int c = 1; c <= list->columnCount(); ++c)
                row << list->cell(r, c);
            rows << row;
        }
        if (read)
            saved = text::saveFile(path, text::csvFile(title, header, rows));
    }
    if (saved == text::SaveResult::Saved)
        kitBox(owner, QStringLiteral("提醒 :YES"), QStringLiteral("导出") + title + QStringLiteral("成功！"),
               {QStringLiteral("关闭")});
    else
        kitBox(owner, QStringLiteral("提醒 :NO"),
               QStringLiteral("导出") + title + QStringLiteral("失败！")
                   + (saved == text::SaveResult::DiskFull ? QLatin1Char('\n') + data::diskFullSentence() : QString()),
               {QStringLiteral("关闭")});
}

} // namespace ui
