#pragma once
// Compacting the database file only when it gives back enough to be worth the wait: a whole
// VACUUM rewrites every page (seconds to tens of seconds on a shop's years of data) and once a
// file is compact gains almost nothing.

#include <QtGlobal>

namespace data {

class Database;

// The file's pages, how many of them are free, and whether it gives free pages back in steps
// (auto_vacuum=INCREMENTAL).
struct FileSpace {
    qint64 pages = 0;
    qint64 freePages = 0;
    bool incremental = false;
};
FileSpace fileSpace(Database& db);

// The most pages one step gives back: about a tenth of a second on a shop's file of gigabytes
// (each page moved is written to the journal and the file), so that the exit, which runs it
// before its one-second wait, still ends within a second and a half.
constexpr qint64 CompactionStepPages = 1000;

enum class Compaction {
    None,  // nothing worth giving back
    Step,  // an incremental file gives back up to CompactionStepPages free pages
    Whole, // at least a tenth of the file is free: VACUUM
};
Compaction compactionWorthRunning(const FileSpace& space);

// Runs the compaction worth running and tells which it was. A whole compaction also turns
// the file to incremental mode, which costs nothing more then, so that later ones are steps.
Compaction compactIfWorthIt(Database& db, qint64 stepPages = CompactionStepPages);

} // namespace data
