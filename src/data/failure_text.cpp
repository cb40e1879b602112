/*
 * Turns SQLite result codes and file checks into sentences the operator can act on.
 * failureSentence is the base: backupFailureSentence puts its own backup cases first, then falls
 * back to it and finally to the bare code; failureText always prints the code and adds the
 * sentence when there is one; diskFullSentence reuses its full-disk case.
 */
#include "data/failure_text.h"

#include <sqlite3.h>

namespace data {

QString failureSentence(int code)
{
    // An extended code, tested before the mask below: its low byte is SQLITE_READONLY, so masking
    // first would give the read-only sentence instead of the moved-file one.
    if (code == SQLITE_READONLY_DBMOVED)
        return QStringLiteral("数据库文件已被另一个程序替换或移走，请重新启动程序。");
    // The low byte is the primary code, so every extended variant of these codes falls into its
    // primary's case.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据库正被另一个程序使用，请稍后再试。");
    case SQLITE_FULL:
        return QStringLiteral("磁盘已满，本次没有保存任何内容。");
    case SQLITE_READONLY:
        return QStringLiteral("数据库文件或其文件夹只读，无法保存修改！请检查文件权限。");
    case SQLITE_CANTOPEN:
        return QStringLiteral("无法打开或创建数据库的文件，请检查文件夹是否存在、是否可写。");
    case SQLITE_RANGE:
        return QStringLiteral("数值超出可保存的范围，本次没有保存任何内容。");
    default:
        return {};
    }
}

QString backupFailureSentence(int code)
{
    switch (code & 0xff) {
    // Tested before failureSentence, whose CANTOPEN sentence speaks of the database's file rather
    // than of the backup folder.
    case SQLITE_CANTOPEN: // the copy's own file
        return QStringLiteral("无法在备份文件夹中创建备份文件，请检查文件夹是否存在、是否可写。");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("数据库文件已损坏，备份不完整。");
    default:
        break;
    }
    const QString sentence = failureSentence(code);
    // A code without a sentence still gives its number, e.g. code 1 gives "错误代码：1".
    return sentence.isEmpty() ? QStringLiteral("错误代码：") + QString::number(code & 0xff) : sentence;
}

QString refusalSentence(FileCheck check, const QString& file)
{
    switch (check) {
    case FileCheck::Sound:
        return {};
    case FileCheck::Missing:
        return file + QStringLiteral("不存在。");
    case FileCheck::NotADatabase:
        return file + QStringLiteral("不是数据库文件。");
    case FileCheck::Damaged:
        return file + QStringLiteral("已损坏或不完整。");
    case FileCheck::OtherSchema:
        return file + QStringLiteral("不是本程序的数据库：其中的表、索引、触发器或视图与本程序的不同。");
    case FileCheck::NewerVersion:
        return file + QStringLiteral("是更新版本的程序的数据库，本程序不能使用。");
    case FileCheck::PendingWal:
        return file + QStringLiteral("旁有 -wal 文件，其中的修改尚未写入") + file + QStringLiteral("，只还原") + file
               + QStringLiteral("会丢失这些修改。");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

QString diskFullSentence()
{
    return failureSentence(SQLITE_FULL);
}

QString failureText(int code)
{
    const QString text = QStringLiteral("失败： ") + QString::number(code & 0xff);
    const QString sentence = failureSentence(code);
    return sentence.isEmpty() ? text : text + QLatin1Char('\n') + sentence;
}

} // namespace data
