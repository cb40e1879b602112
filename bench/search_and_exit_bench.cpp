// The sale-line search's broad and short texts on the generated shop (the texts of the
// sale-line list's own rows are timed with the sales list), and what the exit does to the
// database before its one-second wait.

#include "listing.h"

#include "data/compaction.h"
#include "data/database.h"
#include "data/sale_line_queries.h"
#include "data/search/sale_line_search.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Reading the file's free pages and running the compaction worth running (none on a file
// with few free pages), as the exit does before it closes the connection.
void Exit_Compaction(benchmark::State& state)
{
    data::Database& db = bench::shop();
    data::Compaction ran = data::Compaction::None;
    for (auto _ : state)
        ran = data::compactIfWorthIt(db, data::CompactionStepPages, data::ExitWholeCompactionPages);
    const data::FileSpace space = data::fileSpace(db);
    const char* names[] = {"none", "step", "whole"};
    state.SetLabel(std::string(names[int(ran)]) + ", " + std::to_string(space.freePages) + " of "
                   + std::to_string(space.pages) + " pages free");
}

// Building a sale-line search: the lines of the matching names are counted up to the number
// that decides how the lines are read (the page timings above start from the built query).
void registerChoice(const std::string& name, const QString& column, const QString& text)
{
    benchmark::RegisterBenchmark(("SaleLineSearch/" + name + "/choice").c_str(), [=](benchmark::State& state) {
        data::Listing built;
        for (auto _ : state)
            built = data::saleLineSearch(bench::shop(), column, text);
        state.SetLabel(built.road == data::Road(data::SaleLineRoad::LinesOfManyNames)  ? "read in id order"
                       : built.road == data::Road(data::SaleLineRoad::LinesOfFewNames) ? "sorted"
                                                                   : "nothing to choose");
    })->Unit(benchmark::kMillisecond);
}

const bool registered = [] {
    benchmark::RegisterBenchmark("Exit/compaction", Exit_Compaction)->Unit(benchmark::kMillisecond);
    // A quarter of all lines (three characters, through the index), every line's member
    // name (two characters, by the like), one character, and two and three digits of the id.
    const struct {
        const char* name;
        const char* column;
        const char* text;
    } searches[] = {{"GoodsBroad", "商品名称", "矿泉水"},
                    {"MemberTwoCharacters", "会员名称", "会员"},
                    {"GoodsOneCharacter", "商品名称", "饼"},
                    {"IdTwoDigits", "id", "12"},
                    {"IdThreeDigits", "id", "123"}};
    for (const auto& s : searches) {
        const QString column = QString::fromUtf8(s.column);
        const QString text = QString::fromUtf8(s.text);
        bench::registerBothPages(std::string("SaleLineSearch/") + s.name,
                                 [column, text] { return data::saleLineSearch(bench::shop(), column, text); },
                                 data::saleLinePageLayout());
        registerChoice(s.name, column, text);
    }
    // The names of the sales list's own sale-line rows.
    registerChoice("Member", QStringLiteral("会员名称"), QStringLiteral("会员1234"));
    registerChoice("Goods", QStringLiteral("商品名称"), QStringLiteral("饼干1234"));
    return true;
}();

} // namespace
