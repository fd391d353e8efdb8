// The pool of threads under ds1tool's commands over many files: outcomes in
// the files' order whatever the threads, a file that throws reported as its
// failure while the others go on, and threads that start and end round after
// round, each file's buffer held while it works, leaving the heap sound.
#include <gtest/gtest.h>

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
            std::string failures;
            eachfile(
                files, threads,
                [&](std::size_t i) {
                    sparebuffers::held buffer(buffers);
                    // what another file left in it is written over, never relied on
                    cellt* cells = (*buffer).data();
                    for (std::size_t k = 0; k < 64; ++k)
                        cells[k] = cellt{{std::uint8_t(i), std::uint8_t(k), 0, 0}};
                    if (i % 13 == 7)
                        throw ds1error(ioerr::readbeyondeof);
                    fileoutcome outcome;
                    std::vector<char> heap(1000 + i);  // the heap in use beside it
                    for (std::size_t k = 0; k < 64; ++k)
                        if (cells[k].props[0] != i || cells[k].props[1] != k)
                            outcome.out = "overwritten";
                    outcome.out += std::to_string(i) + std::string(heap.size() % 3, '.');
                    return outcome;
                },
                [&](std::size_t i, fileoutcome& outcome) {
                    order.push_back(i);
                    if (outcome.failure)
                        failures += std::to_string(i) + ":" + outcome.failure->what() + " ";
                    else
                        EXPECT_EQ(outcome.out, std::to_string(i) + std::string((1000 + i) % 3, '.'));
                },
                [] {});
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
                     1000, 4, [&](std::size_t) { return fileoutcome{}; },
                     [&](std::size_t i, fileoutcome&) {
                         if (i == 5)
                             throw std::runtime_error("stop");
                         ++worked;
                     },
                     [] {}),
                 std::runtime_error);
    EXPECT_EQ(worked, 5u);
}
