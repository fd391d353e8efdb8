// Load, save and the end-part exports of a document at full capacity: 20 maps
// of 256 x 256 cells, 20 names and a 655,350-byte end part, from and to the
// page cache; find, count and replace over its 1,310,720 cells; and the Fill
// tool's click and Shift+click over a whole map of 65,536 cells, and the
// Wand's and Same's selections there (aim: each under 2 ms).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <random>

#include "ds1builder.h"
#include "exportfiltered.h"
#include "exportraw.h"
#include "format/newdocument.h"
#include "format/readds1.h"
#include "format/writeds1.h"
#include "io/bytesink.h"
#include "paint/floodfill.h"
#include "search/cellsearch.h"
#include "select/likecells.h"
#include "toolbox.h"

namespace {

// The full-capacity file, in /tmp for the run's length.
struct benchfile {
    std::string path = "/tmp/ds1bench." + std::to_string(::getpid()) + ".ds1";
    benchfile() { writefile(path, fullcapacity().build()); }
    ~benchfile() { ::unlink(path.c_str()); }
};

const std::string& fullfile()
{
    static const benchfile file;
    return file.path;
}

// readds1 of the full file from the page cache into a fresh document, as a
// load in the window does.
void BM_load(benchmark::State& state)
{
    const std::string& path = fullfile();
    const auto size = readfile(path).size();
    for (auto _ : state)
        benchmark::DoNotOptimize(readds1(path));
    state.SetBytesProcessed(std::int64_t(state.iterations() * size));
}
BENCHMARK(BM_load)->Unit(benchmark::kMillisecond);

// The floor for BM_load: read() of the same file into a freshly allocated
// buffer of its size.
void BM_readfresh(benchmark::State& state)
{
    const std::string& path = fullfile();
    const auto size = readfile(path).size();
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY);
        auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(size);
        std::size_t got = 0;
        for (ssize_t n; got < size && (n = ::read(fd, buffer.get() + got, size - got)) > 0;)
            got += std::size_t(n);
        ::close(fd);
        benchmark::DoNotOptimize(buffer.get());
        if (got != size)
            state.SkipWithError("short read");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * size));
}
BENCHMARK(BM_readfresh)->Unit(benchmark::kMillisecond);

// Writes the full document's output into a file that is emptied before each
// run, without syncing.
void tofile(benchmark::State& state, const std::function<void(const ds1t&, int fd)>& write)
{
    auto ds1 = readds1(fullfile());
    std::string path = fullfile() + ".out";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    for (auto _ : state) {
        if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0)
            state.SkipWithError("cannot empty the output");
        write(*ds1, fd);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * ::lseek(fd, 0, SEEK_END)));
    ::close(fd);
    ::unlink(path.c_str());
}

// writeds1 of the full document into the page cache, without fsync.
void BM_save(benchmark::State& state)
{
    tofile(state, writeds1fd);
}
BENCHMARK(BM_save)->Unit(benchmark::kMillisecond);

template <void (*write)(const ds1t&, bytesink&)>
void BM_export(benchmark::State& state)
{
    tofile(state, [](const ds1t& ds1, int fd) {
        auto out = std::make_unique<bytesink>(fd, "");
        write(ds1, *out);
        out->flush();
    });
}
BENCHMARK(BM_export<writefiltered>)->Name("BM_exportfiltered")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_export<writeraw>)->Name("BM_exportraw")->Unit(benchmark::kMillisecond);

// A cell that the full document does not hold, so that a find looks at
// every cell, and round again to where it began.
cellpattern absent(const ds1t& ds1)
{
    for (std::uint32_t v = 0;; ++v) {
        cellpattern p;
        for (int k = 0; k < 4; ++k)
            p.props[std::size_t(k)] = {std::uint8_t(v >> (8 * k)), std::uint8_t(v >> (8 * k))};
        if (countcells(ds1, p, cellscope::everymap()) == 0)
            return p;
    }
}

// Find next in every map with no cell matching: the slowest find.
void BM_find(benchmark::State& state)
{
    auto ds1 = readds1(fullfile());
    const cellpattern pattern = absent(*ds1);
    for (auto _ : state)
        benchmark::DoNotOptimize(findcell(*ds1, pattern, cellscope::everymap(), {1, 0, 0}));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(ds1->mapbytecount() / 4));
}
BENCHMARK(BM_find)->Unit(benchmark::kMillisecond);

// Count in every map: ranges in two bytes, about a quarter of the cells.
void BM_count(benchmark::State& state)
{
    auto ds1 = readds1(fullfile());
    cellpattern pattern;
    pattern.props[0] = {0, 127};
    pattern.props[2] = {64, 191};
    for (auto _ : state)
        benchmark::DoNotOptimize(countcells(*ds1, pattern, cellscope::everymap()));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(ds1->mapbytecount() / 4));
}
BENCHMARK(BM_count)->Unit(benchmark::kMillisecond);

// A replace in every map changing every cell, by replace(ds1, replacement)
// giving how many changed. Each run gives byte 4 the value the last one
// did not.
template <class replace_t>
void everycellreplaced(benchmark::State& state, replace_t replace)
{
    auto ds1 = readds1(fullfile());
    cellreplacement replacement;
    replacement.keep[3] = false;
    replacement.value.props[3] = 1;
    replace(*ds1, replacement);
    std::size_t changed = 0;
    for (auto _ : state) {
        replacement.value.props[3] = std::uint8_t(replacement.value.props[3] == 1 ? 2 : 1);
        changed = replace(*ds1, replacement);
    }
    if (changed != ds1->mapbytecount() / 4)
        state.SkipWithError("not every cell changed");
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(changed));
}

// Its step made and let go: the largest step.
void BM_replace(benchmark::State& state)
{
    everycellreplaced(state, [](ds1t& ds1, const cellreplacement& r) {
        return replacestep(ds1, cellpattern{}, r, cellscope::everymap()).changes.size();
    });
}
BENCHMARK(BM_replace)->Unit(benchmark::kMillisecond);

// The same without a step, as the Python module makes it: each cell as one
// word where it lies.
void BM_replacecells(benchmark::State& state)
{
    everycellreplaced(state, [](ds1t& ds1, const cellreplacement& r) {
        return replacecells(ds1, cellpattern{}, r, cellscope::everymap());
    });
}
BENCHMARK(BM_replacecells)->Unit(benchmark::kMillisecond);

// The census of a 256 x 256 map: of 65,536 distinct cells in no order
// (the slowest), and of 12 distinct cells (as a map's tiles are).
void BM_census(benchmark::State& state)
{
    auto ds1 = newdocument(256, 256, 0, 0, 0, 0);
    std::uint32_t twelve[12];
    for (std::uint32_t k = 0; k < 12; ++k)
        twelve[k] = (k + 1) * 0x9E3779B1u;
    for (std::uint32_t i = 0; i < 65536; ++i) {
        // a bijection of the 16-bit numbers, spread over all four bytes
        const std::uint32_t v = state.range(0) ? twelve[(i * 40503u >> 4) % 12] : ((i * 40503u) & 0xFFFF) * 0x9E3779B1u;
        ds1->storedcells()[i] =
            cellt{{std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)}};
    }
    std::size_t distinct = 0;
    for (auto _ : state)
        distinct = census(*ds1, 1).size();
    if (distinct != (state.range(0) ? 12u : 65536u))
        state.SkipWithError("not the cells made");
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 65536);
}
BENCHMARK(BM_census)->ArgName("twelve")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One map of 256 x 256 cells, every one 0 0 0 0.
std::unique_ptr<ds1t> widestmap()
{
    auto ds1 = ds1t::create();
    ds1->xsize = 255;
    ds1->ysize = 255;
    ds1->sizemaps();
    return ds1;
}

// A map of 256 x 256 cells all alike, filled from a cell in its middle with
// the value the last run did not give it: the region is every cell. Arg(0):
// the 4-connected fill, Arg(1): every equal cell (a Shift+click).
void BM_fill(benchmark::State& state)
{
    auto ds1 = widestmap();
    const bool every = state.range(0) != 0;
    std::uint8_t value = 1;
    std::size_t changed = 0;
    for (auto _ : state) {
        value = value == 1 ? 2 : 1;
        changed = floodstep(*ds1, 1, 128, 128, cellblock{1, 1, {cellt{{value}}}}, every).changes.size();
    }
    if (changed != 65536)
        state.SkipWithError("not every cell changed");
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(changed));
}
BENCHMARK(BM_fill)->ArgName("every")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same as the window's Fill tool makes it: the toolbox's press and
// release, its step given and the cells changed told, a region of all the
// cells of a map but a border of another value round it.
void BM_filltool(benchmark::State& state)
{
    auto ds1 = widestmap();
    for (int i = 0; i < 256; ++i)
        for (const cellxy c : {cellxy{i, 0}, cellxy{i, 255}, cellxy{0, i}, cellxy{255, i}})
            ds1->setcell(1, c.col, c.row, cellt{{9}});
    toolbox tools;
    tools.Tool(toolkind::fill);
    const bool every = state.range(0) != 0;
    std::uint8_t value = 1;
    std::size_t changed = 0;
    for (auto _ : state) {
        value = value == 1 ? 2 : 1;
        tools.Brush(cellblock{1, 1, {cellt{{value}}}});
        tools.press(*ds1, 1, toolbutton::left, {128, 128}, every, {});
        changed = tools.release(toolbutton::left, {128, 128}).changes.size();
        benchmark::DoNotOptimize(tools.takechanged());  // the cells the window redraws
    }
    if (changed != 254 * 254)
        state.SkipWithError("not every cell within the border changed");
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(changed));
}
BENCHMARK(BM_filltool)->ArgName("every")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The Wand clicked in a map of 256 x 256 cells all alike (its region is
// every cell, 65,536), and Same clicked in one of four values laid at random
// (about a quarter of the cells): the selection made, and added to the one
// there, as a Shift+click does (aim: each under 2 ms).
void BM_select(benchmark::State& state)
{
    auto ds1 = widestmap();
    const bool same = state.range(0) != 0;
    std::mt19937 random(46);
    for (int y = 0; same && y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            ds1->setcell(1, x, y, cellt{{std::uint8_t(random() % 4)}});
    const cellselection there = cellselection::rectangle(256, 256, {10, 10, 20, 20});
    std::size_t count = 0;
    for (auto _ : state) {
        cellselection s = there;
        s.combine(selectmode::add, same ? samecells(*ds1, 1, 128, 128) : wandcells(*ds1, 1, 128, 128));
        count = s.count();
        benchmark::DoNotOptimize(s);
    }
    if (!same && count != 65536)
        state.SkipWithError("the wand did not reach every cell");
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 65536);
}
BENCHMARK(BM_select)->ArgName("same")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
