#pragma once
// Compacting the database file only when it gives back enough to be worth the wait: a whole
// VACUUM rewrites every page (seconds to tens of seconds on a shop's years of data) and once a
// file is compact gains almost nothing.

#include <QtGlobal>

#include <limits>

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

// Any size of file may be compacted whole.
constexpr qint64 AnyFileSize = std::numeric_limits<qint64>::max();
// The most pages in use the exit compacts whole: 16 MiB of 4 KiB pages, rewritten in a few
// tenths of a second. A whole VACUUM of a shop's gigabytes takes half a minute (35 s for the
// 2.6 GB of years of data), so a larger file that is not in incremental mode is left as it is
// at exit; its free pages are used again by new rows.
constexpr qint64 ExitWholeCompactionPages = 4096;

enum class Compaction {
    None,  // nothing worth giving back
    Step,  // an incremental file gives back up to CompactionStepPages free pages
    Whole, // at least a tenth of the file is free, in a file of at most `wholeMostPages` pages
           // in use: VACUUM
};
Compaction compactionWorthRunning(const FileSpace& space, qint64 wholeMostPages = AnyFileSize);

// Runs the compaction worth running and tells which it was. A whole compaction also turns
// the file to incremental mode, which costs nothing more then, so that later ones are steps.
Compaction compactIfWorthIt(Database& db, qint64 stepPages = CompactionStepPages,
                            qint64 wholeMostPages = AnyFileSize);

} // namespace data
