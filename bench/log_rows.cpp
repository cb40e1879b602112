/*
 * Appends generated rows to the log table in one transaction with a single recursive insert. It
 * prints the time taken and exits the process when the insert fails.
 */
#include "log_rows.h"

#include "data/database.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

namespace bench {

void fillLog(data::Database& db, int rows, int secondsApart)
{
    QElapsedTimer timer;
    timer.start();
    db.begin();
    // Row i gets operator (i*37)%8 and a stock-adjust text on every thousandth row, otherwise one
    // of five texts chosen by i%5. Its time is 1672531200 + i × secondsApart.
    const bool ok = db.execute(data::Sql(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i+1 from n where i<?) "
        "insert into log(name,txt,time) select "
        "case (i*37)%8 when 0 then '超级管理员' when 1 then 'admin' when 2 then '张三' "
        "when 3 then '李四' when 4 then '王五' when 5 then '赵六' when 6 then '收银01' "
        "else '收银02' end, "
        "case when i%1000=0 then '盘点调整:库存校正' || i else "
        "case i%5 when 0 then '添加了会员:M' || (i%9973) "
        "when 1 then '修改了商品:G' || (i%4999) || ',数量:' || (i%97) "
        "when 2 then '删除了供应商:S' || (i%211) "
        "when 3 then '销售单:XS' || (20230000 + i%100000) || '已付款' "
        "else '退出系统' end end, "
        "datetime(1672531200 + i*?, 'unixepoch') from n"),
        {rows, secondsApart}));
    // Committed even after a failure, so the transaction is closed before the exit.
    db.commit();
    if (!ok) {
        std::fprintf(stderr, "filling the log failed: %s\n", qPrintable(db.lastErrorMessage()));
        std::exit(1);
    }
    std::fprintf(stderr, "filled %d log rows in %.1f s\n", rows, timer.elapsed() / 1000.0);
}

} // namespace bench
