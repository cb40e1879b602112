#pragma once
// What a failed database operation means for the shop, in a plain sentence.

#include "data/file_check.h"

#include <QString>

namespace data {

// The code a change fails with when a number in it, or one it reads, is beyond what can be
// stored exactly (SQLite's SQLITE_RANGE, which the program otherwise never meets).
constexpr int OutOfRangeCode = 25;

// A sentence for the SQLite result code (extended or primary) of a failure the operator can
// act on: another copy of the program holding the file, a full disk, a file replaced while
// the program runs, a file or folder that cannot be opened or written, a number beyond what
// can be stored. Empty for any other code.
QString failureSentence(int code);

// Why a backup copy could not be made (data::backUpDatabase's failure code): the copy's file
// could not be made, the database is damaged, or what failureSentence says; else the code.
QString backupFailureSentence(int code);

// Why a file was refused as the shop's database (data::FileCheck), `file` naming it as the
// sentence's subject ("所选文件"); empty for a sound file.
QString refusalSentence(FileCheck check, const QString& file);

// The sentence for a full disk, for a file as for the database: nothing of the change was kept.
QString diskFullSentence();

// "失败： " + the primary code, and the sentence on a line of its own when there is one.
QString failureText(int code);

} // namespace data
