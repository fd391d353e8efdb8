// Load, save and the end-part exports of a document at full capacity: 20 maps
// of 256 x 256 cells, 20 names and a 655,350-byte end part, from and to the
// page cache.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "bytesink.h"
#include "ds1builder.h"
#include "exportfiltered.h"
#include "exportraw.h"
#include "readds1.h"
#include "writeds1.h"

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

void BM_readds1(benchmark::State& state)
{
    const std::string& path = fullfile();
    const auto size = readfile(path).size();
    for (auto _ : state)
        benchmark::DoNotOptimize(readds1(path));
    state.SetBytesProcessed(std::int64_t(state.iterations() * size));
}
BENCHMARK(BM_readds1)->Unit(benchmark::kMillisecond);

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

void BM_writeds1(benchmark::State& state)
{
    tofile(state, writeds1fd);
}
BENCHMARK(BM_writeds1)->Unit(benchmark::kMillisecond);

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

}  // namespace

BENCHMARK_MAIN();
