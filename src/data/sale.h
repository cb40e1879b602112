#pragma once
// Storing a sale: the bill number of the day, and the bill with its lines and stock-out rows
// in one transaction, refused as a whole when a goods' stock would fall below zero.
// The window and the benchmarks both call these.

#include "data/database.h"
#include "data/record_id.h"
#include "text/decimal.h"

#include <QDate>
#include <QList>
#include <QString>

namespace data {

// "YH-" + year + month + day, each without leading zeros, + "-": 5 March 2024 gives
// YH-202435-. Days of one year can share a prefix (11 January and 1 November), and then
// share its count.
QString billNumberPrefix(const QDate& day);

// The bills whose number begins with the prefix; deleted and returned bills count too.
Sql billsWithPrefixQuery(const QString& prefix);

// The prefix followed by one more than the number of bills that begin with it; the number a
// sale would get now (storeSale takes it again under its write lock).
QString nextBillNumber(Database& db, const QString& prefix);

// One goods line of a sale, its figures exact. The line stores the goods by id; its texts are
// the goods' as the sale was entered, for the line list and the bill.
struct SaleLine {
    RecordId goodsId = 0;
    QString goodsName; // also named when the goods' stock falls short
    text::Decimal quantity;
    text::Decimal price;
    text::Decimal rate;
    text::Decimal discountedPrice;
    text::Decimal amount;
    QString remark;
    QString barcode;
    QString size;
    QString unit;
};

struct Sale {
    QString billNumber;
    RecordId memberId = 0;    // 0 when no member is chosen
    QString saleDate;         // year-month-day without leading zeros
    RecordId warehouseId = 0; // 0 when no warehouse is chosen
    RecordId authorId = 0;    // the signed-in administrator's id
    QString remark;
    QList<SaleLine> lines;
    bool stockDecrement = false; // one stock-out row per line, then the stock check
    // Set: the bill is numbered inside the transaction, after the write lock is taken, with
    // the prefix and one more than its bills, so that two copies of the program never share a
    // number. Empty: billNumber is stored as it stands.
    QString billNumberPrefix;
};

Sql saleBillInsert(const Sale& sale);

// The most lines one insert writes (ten values a line, far below SQLite's limit of values).
// A sale's lines go in as few statements as that allows: every statement of a transaction
// makes the search index write out what it gathered as a piece of its own, merged with the
// others later, and a statement per line made a 20-line sale write and merge twenty of them.
constexpr qsizetype LinesPerStatement = 500;
// The lines of the bill that received `billId`, in line order, dated the shop's local day.
Script saleLineInserts(const Sale& sale, RecordId billId);
// The stock-out movement of each line, in line order: the quantity with a leading "-", at the
// undiscounted price.
Script stockOutInserts(const Sale& sale);

struct SaleOutcome {
    enum class Result { Stored, Failed, ShortOfStock };
    Result result = Result::Failed;
    int errorCode = 0;  // Failed: the failed statement's extended result code, never 0
    int shortLine = -1; // ShortOfStock: the first line, 0-based, whose goods fall short
    RecordId billId = 0; // Stored: the id the bill received
    QString billNumber; // Stored: the number the bill received
};

// Takes the write lock (BEGIN IMMEDIATE, waiting as long as any statement would), numbers the
// bill when asked, writes the bill, then its lines with the bill's own id, then (with stock decrement) one
// stock-out row per line; checks every line's goods stock, in line order, inside the
// transaction; commits only when every goods keeps a stock of at least nothing
// (`stockHolds`). A count or stock that cannot be read, or is out of range, fails the sale.
// Whatever is not stored is rolled back before this returns.
SaleOutcome storeSale(Database& db, const Sale& sale);

} // namespace data
