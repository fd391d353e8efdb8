// The pool of threads under ds1tool's commands over many files: text and
// outcomes in the files' order whatever the threads, a file that throws
// reported as its failure while the others go on, and threads that start
// and end round after round, each file's buffer held while it works,
// leaving the heap sound; the text waiting bounded however much a file
// prints; a stop that finishes the files started.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "format/ds1error.h"
#include "run/filepool.h"
#include "run/sparebuffers.h"

TEST(FilePool, OutcomesInOrderAndThreadsEndCleanly)
{
    constexpr std::size_t files = 40;
    for (int threads : {1, 2, 15})
        for (int round = 0; round < 60; ++round) {
            sparebuffers buffers;
            std::vector<std::size_t> order;
            std::string failures, text, expected;
            eachfile(
                files, threads,
                [&](std::size_t i, const textsink& put) {
                    sparebuffers::held buffer(buffers);
                    // what another file left in it is written over, never relied on
                    cellt* cells = (*buffer).data();
                    for (std::size_t k = 0; k < 64; ++k)
                        cells[k] = cellt{{std::uint8_t(i), std::uint8_t(k), 0, 0}};
                    if (i % 13 == 7)
                        throw ds1error(ioerr::readbeyondeof);
                    std::vector<char> heap(1000 + i);  // the heap in use beside it
                    for (std::size_t k = 0; k < 64; ++k)
                        if (cells[k].props[0] != i || cells[k].props[1] != k)
                            put("overwritten");
                    put(std::to_string(i));
                    put(std::string(heap.size() % 3, '.') + " ");
                    return fileoutcome{};
                },
                [&](std::string_view more) { text += more; },
                [&](std::size_t i, fileoutcome& outcome) {
                    order.push_back(i);
                    if (outcome.failure)
                        failures += std::to_string(i) + ":" + outcome.failure->what() + " ";
                    else
                        expected += std::to_string(i) + std::string((1000 + i) % 3, '.') + " ";
                    EXPECT_EQ(text, expected);  // a file's text is all written before its outcome
                },
                [] { return true; });
            ASSERT_EQ(order.size(), files) << threads << " threads";
            for (std::size_t i = 0; i < files; ++i)
                ASSERT_EQ(order[i], i) << threads << " threads";
            ASSERT_EQ(failures, "7:Read beyond end of file 20:Read beyond end of file 33:Read beyond end of file ")
                << threads << " threads";
        }
}

TEST(FilePool, AnExceptionFromDoneStopsTheWork)
{
    std::size_t worked = 0;
    EXPECT_THROW(eachfile(
                     1000, 4, [&](std::size_t, const textsink&) { return fileoutcome{}; }, [](std::string_view) {},
                     [&](std::size_t i, fileoutcome&) {
                         if (i == 5)
                             throw std::runtime_error("stop");
                         ++worked;
                     },
                     [] { return true; }),
                 std::runtime_error);
    EXPECT_EQ(worked, 5u);
}

// Files that print far more than the bound each: their text in order and
// whole, while the text waiting at any time stays within a few megabytes a
// thread (what the writer has not taken, measured by the work itself).
TEST(FilePool, TextWaitingStaysBounded)
{
    constexpr std::size_t files = 24, each = std::size_t{20000} * 1000, piece = 1000;
    std::atomic<std::size_t> put{0}, written{0}, most{0};
    std::size_t order = 0;
    bool inorder = true;
    eachfile(
        files, 8,
        [&](std::size_t i, const textsink& out) {
            const std::string line(piece, char('a' + i));
            for (std::size_t n = 0; n < each; n += piece) {
                out(line);
                const std::size_t waiting = (put += piece) - written;
                for (std::size_t m = most; waiting > m && !most.compare_exchange_weak(m, waiting);) {
                }
            }
            return fileoutcome{};
        },
        [&](std::string_view text) {
            inorder &= text.find_first_not_of(char('a' + order)) == std::string_view::npos;
            written += text.size();
        },
        [&](std::size_t i, fileoutcome&) { inorder &= i == order++; }, [] { return true; });
    EXPECT_TRUE(inorder);
    EXPECT_EQ(written, files * each);
    // eight threads' bound, their pieces on their way, and the writer's share
    EXPECT_LT(most, std::size_t{40} * 1024 * 1024);
}

// A tick that says stop: no file is started any more, and every file
// started is finished, its text written and its outcome given.
TEST(FilePool, AStopFinishesTheFilesStarted)
{
    for (int threads : {1, 6}) {
        std::atomic<std::size_t> started{0};
        std::size_t given = 0;
        std::string text;
        eachfile(
            10000, threads,
            [&](std::size_t i, const textsink& put) {
                ++started;
                put(std::to_string(i) + "\n");
                return fileoutcome{};
            },
            [&](std::string_view more) { text += more; }, [&](std::size_t, fileoutcome&) { ++given; },
            [&] { return given < 100; });
        EXPECT_GE(given, 100u) << threads;
        EXPECT_LT(given, 10000u) << threads;
        EXPECT_EQ(given, started.load()) << threads;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::ptrdiff_t(given)) << threads;
    }
}
