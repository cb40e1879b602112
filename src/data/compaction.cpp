#include "data/compaction.h"

#include "data/database.h"

namespace data {
namespace {

qint64 pragmaValue(Database& db, const char* name)
{
    RecordSet set = db.query(Sql(QStringLiteral("pragma %1").arg(QLatin1String(name))));
    return set.next() ? set.read(QLatin1String(name)).toLongLong() : 0;
}

} // namespace

FileSpace fileSpace(Database& db)
{
    // auto_vacuum reports 0 for none, 1 for full and 2 for incremental. Only 2 lets free pages be
    // given back in steps.
    return {pragmaValue(db, "page_count"), pragmaValue(db, "freelist_count"),
            pragmaValue(db, "auto_vacuum") == 2};
}

Compaction compactionWorthRunning(const FileSpace& space, qint64 wholeMostPages)
{
    if (space.freePages <= 0)
        return Compaction::None;
    if (space.incremental)
        return Compaction::Step;
    // With 10000 pages and 1000 free, 1000 × 10 ≥ 10000 holds, and 9000 pages are in use. Under
    // AnyFileSize that is Whole. Under ExitWholeCompactionPages (4096) it is None.
    return space.freePages * 10 >= space.pages && space.pages - space.freePages <= wholeMostPages
               ? Compaction::Whole
               : Compaction::None;
}

Compaction compactIfWorthIt(Database& db, qint64 stepPages, qint64 wholeMostPages)
{
    const Compaction worth = compactionWorthRunning(fileSpace(db), wholeMostPages);
    switch (worth) {
    case Compaction::None:
        break;
    case Compaction::Step:
        db.execute(Sql(QStringLiteral("pragma incremental_vacuum(%1)").arg(stepPages)));
        break;
    case Compaction::Whole:
        // A changed auto_vacuum mode takes effect on an existing file only through a VACUUM, so
        // the mode is set just before it.
        db.execute(Sql(QStringLiteral("pragma auto_vacuum=incremental")));
        db.compact();
        break;
    }
    return worth;
}

} // namespace data
