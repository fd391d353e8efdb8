// The block text: a rectangle of cells as text, for the clipboard and for
// ds1tool's area and paste.
//
// One line a row, the cells of a row separated by one tab, each cell the
// eight hex digits of the JSON text form (its four property bytes in order;
// lower case written, upper case read too), or for a hole of the block (a
// cell that a selection of another shape than its rectangle left out,
// cellblock.h) eight full stops, "........", which no cell's digits can be.
// Lines end with LF, or CR LF; the last line may end without a line end, and
// nothing after the last line end is a row. A UTF-8 byte order mark at the
// start is skipped. For example the 2 x 2 block
//
//     98000000<TAB>99000000
//     0a0b0c0d<TAB>00000000
//
// and the block of an L of three cells, with a hole at its top right:
//
//     98000000<TAB>........
//     0a0b0c0d<TAB>00000000
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "edits/cellblock.h"

// A hole's text in a block.
constexpr std::string_view holetext = "........";

// The block as text, every line ended by newline ("\n", or "\r\n" where the
// platform's text lines end so: textnewline() in textnewline.h).
std::string blocktext(const cellblock& block, std::string_view newline = "\n");

// The longest text that is a block: a byte order mark and 256 rows of 256
// cells, each row ended by CR LF (590,083 bytes).
constexpr std::size_t longestblocktext = 3 + std::size_t(ds1t::maxside) * (9 * std::size_t(ds1t::maxside) + 1);

// Reads a block from text that comes in pieces (a file, standard input),
// holding no more of the text than one line: each line is read as soon as
// its end comes, and the text is refused at the first line that can't
// belong to a block, however much of it follows. A line longer than any
// row of a block is read from its first `held` bytes, which always hold its
// first problem.
class blockreader {
public:
    static constexpr std::size_t longestrow = 9 * std::size_t(ds1t::maxside) - 1;  // 256 cells and their tabs
    // a CR, and enough of a cell in error for its message
    static constexpr std::size_t held = longestrow + 32;

    // The next piece of the text; the refusal (as readblock's) as soon as
    // the text so far can't be the start of a block.
    void add(std::string_view piece);
    // The end of the text: the block it holds, or the refusal.
    cellblock finish();

private:
    void readline(std::string_view row);

    std::string pending_;  // the start of a line whose end has not come
    cellblock block_;
    std::size_t line_ = 0;   // the lines read
    std::size_t width_ = 0;  // the cells of line 1
};

// A text longer than this is refused on its first blockreadmost bytes alone,
// at the same place and with the same message: a source of text (the
// clipboard) need give the reader no more.
constexpr std::size_t blockreadmost = longestblocktext + blockreader::held + 1;

// The block that text holds. Text that is not a block is refused with a
// ds1error of code ioerr::invalidnumeric whose message names the line and
// the column (both from 1; a column counts cells, not characters) of the
// first problem in reading order:
//   "line 1, column 1: no cells"                   empty text, or an empty line
//   "line 2, column 3: 'x1' is not 8 hex digits"   (the cell readable, shortened)
//   "line 2, column 3: an empty cell"              two tabs in a row, or a tab first
//   "line 2, column 4: a tab ends the line"
//   "line 3, column 3: 2 cells where line 1 has 3" (a longer line: column 4;
//                                                  "260 or more cells" for a line
//                                                  longer than `held`)
//   "line 1, column 257: more than 256 cells in a row"
//   "line 257, column 1: more than 256 rows"
cellblock readblock(std::string_view text);
