// What a screen reader hears of the grid, without a toolkit: the cells'
// names and the news that changes of the grid give.
#include <gtest/gtest.h>

#include <string>

#include "format/gridchar.h"
#include "gridspeech.h"

TEST(GridSpeech, CellNames)
{
    const cellbytes a{152, 11, 12, 13}, zero{0, 0, 0, 0}, top{255, 255, 255, 255};
    struct namecase {
        char32_t letter;
        // A pointer, so that null can stand for a cell whose bytes are not known; the name is then
        // the letter alone, without the comma.
        const cellbytes* bytes;
        const char* name;
    };
    // The spoken character comes from the letter and not from the bytes: the same four bytes go
    // with "A", with the euro sign and with "character 127". Control codes are spoken by their
    // decimal number, so 0x9D is "character 157", while a space and the value for no character
    // both give "blank".
    const namecase cases[] = {
        {U'A', &a, "A, 152 11 12 13"},
        {U' ', &zero, "blank, 0 0 0 0"},
        {0xFFFFFFFF, &zero, "blank, 0 0 0 0"},  // a cell without a character
        {U'\0', &a, "character 0, 152 11 12 13"},
        {0x7F, &a, "character 127, 152 11 12 13"},
        {0x9D, &a, "character 157, 152 11 12 13"},
        {U'\u00A8', &top, "\u00A8, 255 255 255 255"},  // 255 shows 168 in Windows-1252
        {U'\u20AC', &a, "\u20AC, 152 11 12 13"},
        {U'\u0104', &a, "\u0104, 152 11 12 13"},  // another code page's letter
        {U'A', nullptr, "A"},                     // no bytes from the owner
    };
    // The cast prints the letter's number in a failure message; C++20 streams take no char32_t.
    for (const namecase& c : cases)
        EXPECT_EQ(cellname(c.letter, c.bytes), c.name) << std::uint32_t(c.letter);
    // Column and row are spoken as passed, counted from 0, with no 1 added.
    EXPECT_EQ(placedcellname(3, 5, U'A', &a), "Column 3, row 5: A, 152 11 12 13");
    EXPECT_EQ(placedcellname(255, 0, U' ', &zero), "Column 255, row 0: blank, 0 0 0 0");
    // the grid's own letters: 152 shows "A", 0 a space
    EXPECT_EQ(lettername(gridchar(152)), "A");
    // Byte 0 shows a space and so is "blank", but byte 87 shows the character 0, which has to be
    // told apart from it.
    EXPECT_EQ(lettername(gridchar(0)), "blank");
    EXPECT_EQ(lettername(gridchar(87)), "character 0");
}

TEST(GridSpeech, NewsOfChanges)
{
    using news = gridspeech::news;
    // A reset brings the focus news with it, and neither a reset nor a move reports a name change
    // besides.
    const news none{}, reset{true, true, false}, focus{false, true, false}, name{false, false, true};
    struct step {
        const char* what;
        bool renew;
        int cols, rows, col, row;
        const char* name;
        news told;
    };
    // The order of the rows matters, since each is judged against the one before. At cell 0,0 the
    // name turns from "blank" to "A, 152 0 0 0" and gives name news; the same values again give
    // none. Going to 2,2 with a new name gives focus alone.
    const step steps[] = {
        {"the first look", false, 5, 5, 0, 0, "blank", reset},
        {"nothing changed", false, 5, 5, 0, 0, "blank", none},
        {"a move", false, 5, 5, 1, 0, "blank", focus},
        {"a move back", false, 5, 5, 0, 0, "blank", focus},
        {"an edit of the current cell", false, 5, 5, 0, 0, "A, 152 0 0 0", name},
        {"told once", false, 5, 5, 0, 0, "A, 152 0 0 0", none},
        {"a move and an edit together", false, 5, 5, 2, 2, "B, 153 0 0 0", focus},
        {"another size", false, 16, 10, 2, 2, "B, 153 0 0 0", reset},
        {"another map of the same size", true, 16, 10, 2, 2, "blank, 0 0 0 0", reset},
        {"another file, the same cell named alike", true, 16, 10, 2, 2, "blank, 0 0 0 0", reset},
        {"after it, quiet", false, 16, 10, 2, 2, "blank, 0 0 0 0", none},
    };
    gridspeech speech;
    for (const step& s : steps) {
        // Another file can match the last one in size, cell and name, so comparing values can't
        // reveal it; renew() forces the reset. It counts for one check: the last row repeats the
        // same values without it and gets no news.
        if (s.renew)
            speech.renew();
        const news n = speech.check(s.cols, s.rows, s.col, s.row, s.name);
        EXPECT_EQ(n.reset, s.told.reset) << s.what;
        EXPECT_EQ(n.focus, s.told.focus) << s.what;
        EXPECT_EQ(n.namechange, s.told.namechange) << s.what;
    }
}
