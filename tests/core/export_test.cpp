// The two end-part exports: the raw bytes and the tab-separated listing.
#include <gtest/gtest.h>

#include <algorithm>

#include "ds1builder.h"
#include "exportfiltered.h"
#include "exportraw.h"
#include "format/readds1.h"
#include "tempdir.h"

namespace {

// An end part of len bytes where position p holds p % 256.
bytes positions(std::size_t len)
{
    bytes b(len);
    for (std::size_t i = 0; i < len; ++i)
        b[i] = std::uint8_t((i + 1) % 256);
    return b;
}

bytes fill(std::size_t len, std::uint8_t value)
{
    return bytes(len, value);
}

// A document loaded from a file whose end part is endpart; a file holds at
// least one end-part byte, so an empty one is the document before any load.
std::unique_ptr<ds1t> loaded(const bytes& endpart)
{
    if (endpart.empty())
        return ds1t::create();
    ds1builder b;
    b.endpart = endpart;
    tempdir dir;
    writefile(dir / "doc.ds1", b.build());
    return readds1(dir / "doc.ds1");
}

std::string listing(const ds1t& ds1)
{
    tempdir dir;
    exportfiltered(ds1, dir / "out.txt");
    const bytes out = readfile(dir / "out.txt");
    return std::string(out.begin(), out.end());
}

bytes raw(const ds1t& ds1)
{
    tempdir dir;
    exportraw(ds1, dir / "out.raw");
    return readfile(dir / "out.raw");
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

TEST(Export, Listing)
{
    struct {
        const char* what;
        bytes endpart;
        const char* expected;
    } cases[] = {
        {"nothing loaded", {}, "0\r\n0\t0\t0\t0\t\r\n"},
        {"positions beyond endlen read as zero", {255, 2, 3, 4, 100, 6}, "255\r\n100\t0\t0\t0\t\r\n"},
        {"one record", positions(29), "1\r\n5\t9\t13\t17\t\r\n"},
        {"a second record from 30 bytes on", positions(30), "1\r\n5\t9\t13\t17\t\r\n25\t29\t0\t0\t\r\n"},
        {"the fifth word is not printed", positions(44), "1\r\n5\t9\t13\t17\t\r\n25\t29\t33\t37\t\r\n"},
        {"no leading zeros", fill(24, 10), "10\r\n10\t10\t10\t10\t\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listing(*loaded(c.endpart)), c.expected) << c.what;
}

TEST(Export, RecordLineCounts)
{
    struct {
        std::size_t endlen;
        std::size_t records;
    } cases[] = {
        {0, 1}, {1, 1}, {24, 1}, {29, 1}, {30, 2}, {44, 2}, {49, 2}, {50, 3}, {64, 3}, {4 + 20 * 500, 500},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines(listing(*loaded(fill(c.endlen, 1)))).size(), 1 + c.records) << c.endlen;
}

TEST(Export, TheLargestEndPart)
{
    const bytes endpart = positions(ds1t::maxend);
    auto ds1 = loaded(endpart);
    EXPECT_TRUE(raw(*ds1) == endpart);

    // the last record starts at 655,345; its third and fourth positions lie
    // past the end part's capacity and print 0
    const auto out = lines(listing(*ds1));
    ASSERT_EQ(out.size(), 1u + 32768u);
    EXPECT_EQ(out.back(), std::to_string(655345 % 256) + "\t" + std::to_string(655349 % 256) + "\t0\t0\t");
}

TEST(Export, RawIsTheFilesTailAfterTheLastMap)
{
    EXPECT_TRUE(raw(*ds1t::create()).empty()) << "nothing loaded";
    const bytes endparts[] = {{0}, {0xE1, 2, 3}, positions(70000)};
    for (const bytes& endpart : endparts) {
        ds1builder b;
        b.names = {"floor", "wall"};
        b.objmaps = 2;
        b.xsize = 9;
        b.endpart = endpart;
        const bytes file = b.build();
        tempdir dir;
        writefile(dir / "doc.ds1", file);
        EXPECT_TRUE(raw(*readds1(dir / "doc.ds1")) == bytes(file.begin() + std::ptrdiff_t(b.endoffset()), file.end()))
            << endpart.size();
    }
}

}  // namespace
