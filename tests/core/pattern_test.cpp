// Cell patterns and replacements as text: each field's forms, what they
// match, their text printed back, and the refusals that name the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/ds1error.h"
#include "patterntext.h"

namespace {

// The bytes a range holds, as "lo..hi" read from holds() over every byte.
std::string heldbytes(const byterange& r)
{
    // lo stays -1 until the first byte held, so it marks that none was found yet. The count is
    // kept apart from the two ends because the ends alone can't show a byte missing between them.
    int lo = -1, hi = -1, count = 0;
    // The counter is an int because a std::uint8_t is below 256 at every value, and the loop would
    // not end.
    for (int b = 0; b < 256; ++b)
        if (r.holds(std::uint8_t(b))) {
            // b only rises, so the first byte held fixes lo and the last one leaves its value in
            // hi. For 3-9 that gives lo 3, hi 9 and a count of 7, which is 9 - 3 + 1.
            lo = lo < 0 ? b : lo;
            hi = b;
            ++count;
        }
    // a gap would show as a count that does not fill lo..hi
    return count == 0 ? "none"
                      : std::to_string(lo) + ".." + std::to_string(hi) + (count == hi - lo + 1 ? "" : " with gaps");
}

// One field's text with the two answers expected of it. Both are compared as strings, so holds
// must be written just as heldbytes writes it.
struct fieldcase {
    const char* text;
    const char* holds;    // the bytes matched
    const char* printed;  // the field's text printed back
};

// The printed form can be shorter than the one read: leading zeros and outer blanks go, a range of
// one value becomes the number, and 0-255 becomes the star.
const fieldcase fields[] = {
    {"*", "0..255", "*"},
    {"0", "0..0", "0"},
    {"255", "255..255", "255"},
    {"152", "152..152", "152"},
    {"007", "7..7", "7"},
    {"0-3", "0..3", "0-3"},
    {"0-0", "0..0", "0"},
    {"255-255", "255..255", "255"},
    {"250-255", "250..255", "250-255"},
    {"0-255", "0..255", "*"},
    {"1-255", "1..255", "1-255"},
    {"0-254", "0..254", "0-254"},
    {" 12 ", "12..12", "12"},
    {"\t3 - 9 ", "3..9", "3-9"},
    {" * ", "0..255", "*"},
};

// Each row is tried in all four places, first as separate fields and then joined by commas, so
// both ways of reading must agree.
TEST(CellPattern, EachFieldFormMatchesItsBytesAndPrintsBack)
{
    for (const fieldcase& c : fields)
        for (int k = 0; k < 4; ++k) {
            // the field in place k, every other field any byte
            std::vector<std::string> four{"*", "*", "*", "*"};
            four[std::size_t(k)] = c.text;
            const cellpattern p = readpattern(four);
            EXPECT_EQ(heldbytes(p.props[std::size_t(k)]), c.holds) << c.text;
            EXPECT_EQ(fieldtext(p.props[std::size_t(k)]), c.printed) << c.text;
            for (int other = 0; other < 4; ++other)
                EXPECT_TRUE(other == k || p.props[std::size_t(other)].any());
            // as one text, the same
            std::string text;
            // An empty text means that no field was added yet. This holds because no field in the
            // table is empty.
            for (const std::string& f : four)
                text += (text.empty() ? "" : ",") + f;
            EXPECT_EQ(readpattern(text), p) << text;
            // The printed text need not be the text read, as 0-255 comes back as a star, but it
            // must read to an equal pattern.
            EXPECT_EQ(readpattern(patterntext(p)), p) << text;
        }
}

TEST(CellPattern, MatchesACellWhenEveryByteIsInItsRange)
{
    const cellpattern p = readpattern("152,*,0-3,255");
    EXPECT_EQ(patterntext(p), "152,*,0-3,255");
    // The refused cells sit just outside a bound: 151 and 153 around 152, 4 above 0-3, 254 below
    // 255. The second byte varies freely under its star.
    struct {
        cellt cell;
        bool matches;
    } cells[] = {
        {{{152, 0, 0, 255}}, true},    {{{152, 255, 3, 255}}, true}, {{{152, 77, 2, 255}}, true},
        {{{151, 0, 0, 255}}, false},   {{{153, 0, 0, 255}}, false},  {{{152, 0, 4, 255}}, false},
        {{{152, 0, 255, 255}}, false}, {{{152, 0, 0, 254}}, false},  {{{0, 0, 0, 0}}, false},
    };
    // The bytes are cast to int so that a failure prints them as numbers and not as characters.
    for (const auto& c : cells)
        EXPECT_EQ(p.matches(c.cell), c.matches) << int(c.cell.props[0]) << " " << int(c.cell.props[1]) << " "
                                                << int(c.cell.props[2]) << " " << int(c.cell.props[3]);
    // A pattern made with no text has to match this cell, whose bytes include both ends of the
    // range.
    EXPECT_TRUE(cellpattern{}.matches(cellt{{0, 128, 255, 1}}));
}

TEST(CellPattern, ReplacementKeepsOrSetsEachByte)
{
    const cellreplacement r = readreplacement("*,7, 0 ,255");
    EXPECT_EQ(replacementtext(r), "*,7,0,255");
    EXPECT_EQ(readreplacement(replacementfields(r)), r);
    // The star keeps the 1, while the third field writes a 0 over the 3: zero is a value to set,
    // not a sign to keep the byte.
    const cellt after = r.applied(cellt{{1, 2, 3, 4}});
    EXPECT_EQ(after.props[0], 1);
    EXPECT_EQ(after.props[1], 7);
    EXPECT_EQ(after.props[2], 0);
    EXPECT_EQ(after.props[3], 255);
    EXPECT_EQ(replacementtext(readreplacement("*,*,*,*")), "*,*,*,*");
}

// The text is a std::string because one row builds its own from 40 nines. The flag picks which of
// the two readers must refuse it.
struct refusal {
    std::string text;
    bool replacement;
    const char* message;
};

// An empty text counts as one empty field, so place 1 is empty and not missing. A comma after the
// fourth field opens a fifth, refused as one too many although nothing is in it.
const refusal refusals[] = {
    // each field names itself
    {"x,*,*,*", false, "Props 1: 'x' is not *, a number from 0 to 255 or a range A-B"},
    {"*,256,*,*", false, "Props 2: '256' is not *, a number from 0 to 255 or a range A-B"},
    {"*,*,-1,*", false, "Props 3: '-1' is not *, a number from 0 to 255 or a range A-B"},
    {"*,*,*,+4", false, "Props 4: '+4' is not *, a number from 0 to 255 or a range A-B"},
    {"*,*,*,0x10", false, "Props 4: '0x10' is not *, a number from 0 to 255 or a range A-B"},
    {"1,2,3 4,5", false, "Props 3: '3 4' is not *, a number from 0 to 255 or a range A-B"},
    {"**,*,*,*", false, "Props 1: '**' is not *, a number from 0 to 255 or a range A-B"},
    {"*,0-256,*,*", false, "Props 2: '0-256' is not *, a number from 0 to 255 or a range A-B"},
    {"*,*,1-2-3,*", false, "Props 3: '1-2-3' is not *, a number from 0 to 255 or a range A-B"},
    {"*,*,3-,*", false, "Props 3: '3-' is not *, a number from 0 to 255 or a range A-B"},
    {"*,*,*,*-3", false, "Props 4: '*-3' is not *, a number from 0 to 255 or a range A-B"},
    {"5-3,*,*,*", false, "Props 1: '5-3' runs from high to low"},
    {"*,255-0,*,*", false, "Props 2: '255-0' runs from high to low"},
    {"*,,*,*", false, "Props 2: empty"},
    {"*,*,*, ", false, "Props 4: empty"},
    {"", false, "Props 1: empty"},
    {"1,2,3", false, "Props 4: missing"},
    {"1", false, "Props 2: missing"},
    {"1,2,3,4,", false, "Props 5: more than 4 fields"},
    {"1,2,3,4,5", false, "Props 5: more than 4 fields"},
    // the first field in error, whatever follows
    {"x,y,z,w", false, "Props 1: 'x' is not *, a number from 0 to 255 or a range A-B"},
    {"1,x,3", false, "Props 2: 'x' is not *, a number from 0 to 255 or a range A-B"},
    // shown readably and shortened
    {"\xFF\x01,*,*,*", false, "Props 1: '<FF><01>' is not *, a number from 0 to 255 or a range A-B"},
    {std::string(40, '9') + ",*,*,*", false,
     "Props 1: '99999999999999999...' is not *, a number from 0 to 255 or a range A-B"},
    // replacements: a star or a number
    {"0-3,*,*,*", true, "Props 1: '0-3' is not * or a number from 0 to 255"},
    {"*,256,*,*", true, "Props 2: '256' is not * or a number from 0 to 255"},
    {"*,*,,*", true, "Props 3: empty"},
    {"*,*,*", true, "Props 4: missing"},
    {"*,*,*,*,*", true, "Props 5: more than 4 fields"},
};

TEST(CellPattern, RefusesWhatIsNotAPatternNamingTheField)
{
    for (const refusal& r : refusals) {
        try {
            if (r.replacement)
                readreplacement(r.text);
            else
                readpattern(r.text);
            // Reached only when the reader threw nothing. The failure isn't fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "read: " << r.message;
        } catch (const ds1error& e) {
            EXPECT_EQ(e.code(), ioerr::badvalue) << r.message;
            EXPECT_EQ(std::string(e.what()), r.message);
        }
    }
}

// The dialogs' fields: their own label, and too few or too many fields.
TEST(CellPattern, FieldsOfADialogAreNamedByItsLabel)
{
    // Runs a reader and gives back its refusal as text, or "read" if it refused nothing, so that a
    // missing refusal shows up as a mismatch.
    const auto message = [](auto read) {
        try {
            read();
        } catch (const ds1error& e) {
            return std::string(e.what());
        }
        return std::string("read");
    };
    EXPECT_EQ(message([] {
                  readpattern(std::vector<std::string>{"1", "2", "3-1", "4"}, "Find Props");
              }),
              "Find Props 3: '3-1' runs from high to low");
    EXPECT_EQ(message([] {
                  readreplacement(std::vector<std::string>{"1", "*", "x", "4"}, "Replace Props");
              }),
              "Replace Props 3: 'x' is not * or a number from 0 to 255");
    // With no label given the fields are called Props, and the first absent place is the one
    // named: two fields make it 3.
    EXPECT_EQ(message([] { readpattern(std::vector<std::string>{"1", "2"}); }), "Props 3: missing");
    EXPECT_EQ(message([] {
                  readpattern(std::vector<std::string>{"1", "2", "3", "4", "5"});
              }),
              "Props 5: more than 4 fields");
    EXPECT_EQ(patternfields(readpattern(std::vector<std::string>{" 1", "2-3", "*", "0-255"})),
              (std::vector<std::string>{"1", "2-3", "*", "*"}));
}

}  // namespace
