// The block text of the clipboard and of ds1tool area and paste: what it
// writes, what it reads, and what it refuses with the place of the problem.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "blocktext.h"
#include "format/ds1error.h"

namespace {

// The highest byte becomes props[0], so the eight digits of a number read in the same order as the
// cell's text: 0x0a0b0c0d gives 0a, 0b, 0c, 0d.
cellt cell(std::uint32_t digits)
{
    return cellt{
        {std::uint8_t(digits >> 24), std::uint8_t(digits >> 16), std::uint8_t(digits >> 8), std::uint8_t(digits)}};
}

// A block whose cells differ from each other and use every digit.
cellblock patterned(int width, int height)
{
    // Cells are added row after row, the order a cellblock keeps them in. The arithmetic is
    // unsigned, so products beyond 32 bits wrap without being undefined.
    cellblock b{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.cells.push_back(cell(std::uint32_t(x) * 0x01000193u + std::uint32_t(y) * 0x9E3779B1u + 0x0F0Fu));
    return b;
}

// The same cells and holes (a block without holes has none).
bool samecells(const cellblock& a, const cellblock& b)
{
    const auto holes = [](const cellblock& c) {
        return c.holes.empty() ? std::vector<bool>(c.cells.size(), false) : c.holes;
    };
    return a.width == b.width && a.height == b.height && a.cells.size() == b.cells.size() &&
           std::memcmp(a.cells.data(), b.cells.data(), 4 * a.cells.size()) == 0 && holes(a) == holes(b);
}

std::string times(int n, const std::string& text)
{
    std::string t;
    for (int i = 0; i < n; ++i)
        t += text;
    return t;
}

TEST(BlockText, WritesOneLineARowWithTabsBetweenCells)
{
    // The cells include leading zeros, which must be written, and letters, which must come out in
    // lower case.
    const cellblock b{
        3,
        2,
        {cell(0x98000000), cell(0x0a0b0c0d), cell(0xFFFFFFFF), cell(0x00000000), cell(0x12345678), cell(0x9ABCDEF0)}};
    EXPECT_EQ(blocktext(b), "98000000\t0a0b0c0d\tffffffff\n00000000\t12345678\t9abcdef0\n");
    EXPECT_EQ(blocktext(b, "\r\n"), "98000000\t0a0b0c0d\tffffffff\r\n00000000\t12345678\t9abcdef0\r\n");
    EXPECT_EQ(blocktext(cellblock{1, 1, {cell(0x01020304)}}), "01020304\n");
    // A block without cells gives no text at all, not even a line end.
    EXPECT_EQ(blocktext(cellblock{}), "");
}

// A hole of a block copied from a selection of another shape is written as
// eight full stops, which no cell is.
TEST(BlockText, WritesAHoleAsEightFullStops)
{
    const cellblock b{2, 2, {cell(0x98000000), cell(0), cell(0), cell(0x0a0b0c0d)}, {false, true, true, false}};
    EXPECT_EQ(blocktext(b), "98000000\t........\n........\t0a0b0c0d\n");
    EXPECT_EQ(holetext.size(), 8u);
}

struct readcase {
    const char* name;
    std::string text;
    cellblock block;
};

// The block that most of the cases below expect. It has to stand before reads, which copies it
// when it is initialized.
const cellblock two{2, 2, {cell(0x98000000), cell(0x0A0B0C0D), cell(0x00000000), cell(0xFFFFFFFF)}};

const readcase reads[] = {
    {"LF line ends", "98000000\t0a0b0c0d\n00000000\tffffffff\n", two},
    {"CR LF line ends", "98000000\t0a0b0c0d\r\n00000000\tffffffff\r\n", two},
    {"no line end after the last line", "98000000\t0a0b0c0d\n00000000\tffffffff", two},
    {"no line end after the last line, CR LF before", "98000000\t0a0b0c0d\r\n00000000\tffffffff", two},
    {"line ends mixed", "98000000\t0a0b0c0d\r\n00000000\tffffffff\n", two},
    {"upper case digits", "98000000\t0A0B0C0D\n00000000\tFFFFFFFF\n", two},
    {"a byte order mark first",
     "\xEF\xBB\xBF"
     "98000000\t0a0b0c0d\n00000000\tffffffff\n",
     two},
    {"one cell", "0a0b0c0d", {1, 1, {cell(0x0A0B0C0D)}}},
    {"one column", "00000001\n00000002\n00000003\n", {1, 3, {cell(1), cell(2), cell(3)}}},
    {"holes",
     "98000000\t........\r\n........\tFFFFFFFF",
     {2, 2, {cell(0x98000000), cell(0), cell(0), cell(0xFFFFFFFF)}, {false, true, true, false}}},
    {"a hole first", "........\t00000001", {2, 1, {cell(0), cell(1)}, {true, false}}},
    {"a hole alone", "........", {1, 1, {cell(0)}, {true}}},
};

TEST(BlockText, ReadsRowsOfCells)
{
    // The assertion ends the test at the first text that throws, as there is no block to compare
    // then; a wrong block only marks a failure and the loop goes on.
    for (const readcase& c : reads) {
        cellblock b;
        ASSERT_NO_THROW(b = readblock(c.text)) << c.name;
        EXPECT_TRUE(samecells(b, c.block)) << c.name << ": " << b.width << " x " << b.height;
    }
}

TEST(BlockText, ReadsBackWhatItWrites)
{
    const std::pair<int, int> sizes[] = {{1, 1}, {3, 2}, {256, 1}, {1, 256}, {256, 256}};
    for (auto [width, height] : sizes)
        for (const char* newline : {"\n", "\r\n"})
            for (const int holes : {0, 3, 1}) {
                // without holes, every third cell a hole, every cell a hole
                cellblock b = patterned(width, height);
                for (std::size_t i = 0; holes && i < b.cells.size(); ++i) {
                    b.holes.push_back(i % std::size_t(holes) == 0);
                    b.cells[i] = b.holes.back() ? cellt{} : b.cells[i];
                }
                const std::string text = blocktext(b, newline);
                EXPECT_LE(text.size(), longestblocktext);
                const cellblock back = readblock(text);
                EXPECT_TRUE(samecells(back, b)) << width << " x " << height << ", holes " << holes;
                EXPECT_EQ(blocktext(back, newline), text);
            }
}

struct refusal {
    std::string text, message;
};

const refusal refusals[] = {
    // nothing to read
    {"", "line 1, column 1: no cells"},
    {"\xEF\xBB\xBF", "line 1, column 1: no cells"},
    {"\n", "line 1, column 1: no cells"},
    {"\r\n", "line 1, column 1: no cells"},
    {"00000000\n\n", "line 2, column 1: no cells"},
    {"00000000\r\n\r\n00000000\r\n", "line 2, column 1: no cells"},
    // cells that are not 8 hex digits, shown readably and shortened
    {"0000000", "line 1, column 1: '0000000' is not 8 hex digits"},
    {"000000000", "line 1, column 1: '000000000' is not 8 hex digits"},
    {"00000000\t0000000g\n", "line 1, column 2: '0000000g' is not 8 hex digits"},
    {"00000000\n00000000\r\r\n", "line 2, column 1: '00000000<0D>' is not 8 hex digits"},
    {"00000000\r", "line 1, column 1: '00000000<0D>' is not 8 hex digits"},
    {"00000000 00000000", "line 1, column 1: '00000000 00000000' is not 8 hex digits"},
    {"0x000000", "line 1, column 1: '0x000000' is not 8 hex digits"},
    {"+0000000", "line 1, column 1: '+0000000' is not 8 hex digits"},
    // a hole is eight full stops, no more, no fewer, nothing else
    {"00000000\t.......", "line 1, column 2: '.......' is not 8 hex digits"},
    {".........", "line 1, column 1: '.........' is not 8 hex digits"},
    {"....0000", "line 1, column 1: '....0000' is not 8 hex digits"},
    {"........\r\r\n", "line 1, column 1: '........<0D>' is not 8 hex digits"},
    // clang-format off
    {std::string("0000\0" "000", 8), "line 1, column 1: '0000<00>000' is not 8 hex digits"},
    {"\xFF\xFE" "000000", "line 1, column 1: '<FF><FE>000000' is not 8 hex digits"},
    {"Stra\xC3\x9F" "e00", "line 1, column 1: 'Stra\xC3\x9F" "e00' is not 8 hex digits"},
    {times(40, "x"), "line 1, column 1: 'xxxxxxxxxxxxxxxxx...' is not 8 hex digits"},
    // tabs
    {"00000000\t\t00000000", "line 1, column 2: an empty cell"},
    {"\t00000000", "line 1, column 1: an empty cell"},
    {"00000000\t", "line 1, column 2: a tab ends the line"},
    {"00000000\t\r\n", "line 1, column 2: a tab ends the line"},
    // ragged rows
    {"00000000\t00000000\n00000000\n", "line 2, column 2: 1 cell where line 1 has 2"},
    {"00000000\n00000000\t00000000\n", "line 2, column 2: 2 cells where line 1 has 1"},
    {"00000000\t00000000\t00000000\n00000000\t00000000\t00000000\t00000000\t00000000\n",
     "line 2, column 4: 5 cells where line 1 has 3"},
    {"00000000\t00000000\n00000000\t00000000\n00000000\n", "line 3, column 2: 1 cell where line 1 has 2"},
    // the first problem in reading order
    {"00000000\t00000000\nxx\n", "line 2, column 1: 'xx' is not 8 hex digits"},
    // too large
    {"00000000" + times(256, "\t00000000"), "line 1, column 257: more than 256 cells in a row"},
    {times(257, "00000000\n"), "line 257, column 1: more than 256 rows"},
};
// clang-format on

TEST(BlockText, RefusesWhatIsNotABlockNamingLineAndColumn)
{
    // Reaching ADD_FAILURE means the text was accepted. It marks the failure without ending the
    // loop, so the other texts are still tried.
    for (const refusal& r : refusals) {
        try {
            readblock(r.text);
            ADD_FAILURE() << "read: " << r.message;
        } catch (const ds1error& e) {
            // Every refusal carries the same code, so only the message tells the problems apart.
            EXPECT_EQ(e.code(), ioerr::invalidnumeric) << r.message;
            EXPECT_EQ(std::string(e.what()), r.message);
        }
    }
    // as many rows as a map has, with the line end after the last, are a block
    EXPECT_EQ(readblock(times(256, "00000000\n")).height, 256);
}

// The message of text's refusal, or "read" with the block's size.
std::string outcome(const std::function<cellblock()>& read)
{
    // A block and a refusal both become a string, so two ways of reading can be compared with one
    // equality check. Other exceptions pass through and fail the test.
    try {
        const cellblock b = read();
        return "read " + std::to_string(b.width) + " x " + std::to_string(b.height);
    } catch (const ds1error& e) {
        return e.what();
    }
}

// Feeds the reader size bytes at a time; substr shortens the last piece. The size must be above 0,
// or the loop would never advance. A refusal may come from add or from finish, and outcome catches
// both.
std::string inpieces(const std::string& text, std::size_t size)
{
    return outcome([&] {
        blockreader reader;
        for (std::size_t at = 0; at < text.size(); at += size)
            reader.add(std::string_view(text).substr(at, size));
        return reader.finish();
    });
}

// Lines longer than any row of a block: read from their start, refused at
// the same place as ever.
const refusal longlines[] = {
    {"00000000" + times(100000, "\t00000000"), "line 1, column 257: more than 256 cells in a row"},
    {"00000000\t" + times(5000, "x"), "line 1, column 2: 'xxxxxxxxxxxxxxxxx...' is not 8 hex digits"},
    {times(255, "00000000\t") + times(5000, "0"), "line 1, column 256: '00000000000000000...' is not 8 hex digits"},
    {times(3000, "0"), "line 1, column 1: '00000000000000000...' is not 8 hex digits"},
    {"\xEF\xBB\xBF" + times(3000, "\t"), "line 1, column 1: an empty cell"},
    {"00000000\t00000000\t00000000\n00000000" + times(1000, "\t00000000"),
     "line 2, column 4: 260 or more cells where line 1 has 3"},
    {times(256, "00000000\n") + times(5000, "0"), "line 257, column 1: more than 256 rows"},
};

TEST(BlockText, ReadsLongLinesFromTheirStart)
{
    // The second line with 1001 cells is reported as having 260 or more, so the message gives a
    // lower bound there and not the exact count. Its column is still exact: the first cell in
    // excess of 3 is the fourth.
    for (const refusal& r : longlines)
        EXPECT_EQ(outcome([&] { return readblock(r.text); }), r.message);
}

// Read in pieces of any size, a text gives the block or the refusal that it
// gives whole.
TEST(BlockText, ReadsTextInPiecesAsWhole)
{
    std::vector<std::string> texts;
    for (const readcase& c : reads)
        texts.push_back(c.text);
    for (const refusal& r : refusals)
        texts.push_back(r.text);
    for (const refusal& r : longlines)
        texts.push_back(r.text);
    // Adds a block of the full size, which even pieces of 4096 bytes have to split many times.
    texts.push_back(blocktext(patterned(256, 256), "\r\n"));
    for (const std::string& text : texts) {
        // The expected result comes from readblock itself, so this test checks only that both ways
        // agree; the tests above check the messages. Pieces of one byte split the byte order mark
        // and each CR LF, and sizes 7 and 9 drift across the 8-digit cells. An empty text makes no
        // call to add, just finish.
        const std::string whole = outcome([&] { return readblock(text); });
        for (std::size_t size : {1, 2, 3, 7, 9, 4096})
            EXPECT_EQ(inpieces(text, size), whole) << size << ": " << whole;
    }
}

// The reader stops at the first line that can't belong to a block: it
// refuses an endless text before its end, and a text longer than the
// longest block on its first blockreadmost bytes, at the same place.
TEST(BlockText, StopsAtTheFirstLineThatCannotBelong)
{
    // Each piece is repeated without end: a row that gets ever more cells, a cell that gets ever
    // more digits, rows that never stop, and zero bytes.
    const std::pair<std::string, std::string> endless[] = {
        {"00000000\t", "line 1, column 257: more than 256 cells in a row"},
        {"0", "line 1, column 1: '00000000000000000...' is not 8 hex digits"},
        {"00000000\n", "line 257, column 1: more than 256 rows"},
        {std::string(1, '\0'),
         "line 1, column 1: '<00><00><00><00><00><00><00><00><00><00><00><00><00><00><00><00><00>...' is not 8 hex "
         "digits"},
    };
    for (const auto& [piece, message] : endless) {
        blockreader reader;
        std::size_t given = 0;
        try {
            // The bound makes a reader that refuses nothing fail the test instead of looping
            // forever. As finish is never called, the refusal has to come from add.
            for (; given <= longestblocktext; given += piece.size())
                reader.add(piece);
            ADD_FAILURE() << "read on: " << message;
        } catch (const ds1error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }

    // A row of this block has 256 * 8 digits, 255 tabs and 2 bytes of line end, 2305 in all. 256
    // rows make 590080 bytes, and the byte order mark brings the longest text to 590083.
    const std::string widest = blocktext(patterned(256, 256), "\r\n");
    const std::string longest = "\xEF\xBB\xBF" + widest;
    EXPECT_EQ(longest.size(), longestblocktext);
    EXPECT_EQ(outcome([&] { return readblock(longest); }), "read 256 x 256");
    // each made longer than blockreadmost by more of its last line
    const std::string toolong[] = {
        longest + "\n",
        longest.substr(0, longest.size() - 2) + "\t",
        longest.substr(0, longest.size() - 2309) + times(2000, "\t00000000"),
        longest.substr(0, longest.size() - 2309) + "0",
        longest.substr(0, longest.size() - 4),
        "\xEF\xBB\xBF",
        times(255, "00000000\n"),
    };
    // The 2309 bytes cut from two of the starts are the last row's 2305, the line end before it
    // and two digits of the row above, so the text goes on inside an unfinished cell.
    for (const std::string& start : toolong) {
        // Zeros fill the text to one byte more than blockreadmost. The min keeps the unsigned
        // subtraction from wrapping when start is already that long; it then gets a single zero.
        const std::string text = start + std::string(blockreadmost + 1 - std::min(blockreadmost, start.size()), '0');
        const std::string whole = outcome([&] { return readblock(text); });
        // Makes sure that the whole text is refused, so the next check compares two refusals and
        // not two blocks.
        EXPECT_TRUE(whole.starts_with("line ")) << whole;
        // Leaving out the last byte must not change the message, so a caller that reads no more
        // than blockreadmost bytes gets the same answer as one that reads the whole text.
        EXPECT_EQ(outcome([&] { return readblock(std::string_view(text).substr(0, blockreadmost)); }), whole);
    }
}

}  // namespace
