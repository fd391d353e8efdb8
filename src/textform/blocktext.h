// The block text: a rectangle of cells as text, for the clipboard and for
// ds1tool's area and paste.
//
// One line a row, the cells of a row separated by one tab, each cell the
// eight hex digits of the JSON text form (its four property bytes in order;
// lower case written, upper case read too). Lines end with LF, or CR LF; the
// last line may end without a line end, and nothing after the last line end
// is a row. A UTF-8 byte order mark at the start is skipped. For example the
// 2 x 2 block
//
//     98000000<TAB>99000000
//     0a0b0c0d<TAB>00000000
#pragma once

#include <string>
#include <string_view>

#include "cellblock.h"

// The block as text, every line ended by newline ("\n", or "\r\n" where the
// platform's text lines end so: textnewline() in textnewline.h).
std::string blocktext(const cellblock& block, std::string_view newline = "\n");

// The block that text holds. Text that is not a block is refused with a
// ds1error of code ioerr::invalidnumeric whose message names the line and
// the column (both from 1; a column counts cells, not characters) of the
// first problem in reading order:
//   "line 1, column 1: no cells"                   empty text, or an empty line
//   "line 2, column 3: 'x1' is not 8 hex digits"   (the cell readable, shortened)
//   "line 2, column 3: an empty cell"              two tabs in a row, or a tab first
//   "line 2, column 4: a tab ends the line"
//   "line 3, column 3: 2 cells where line 1 has 3" (a longer line: column 4)
//   "line 1, column 257: more than 256 cells in a row"
//   "line 257, column 1: more than 256 rows"
cellblock readblock(std::string_view text);
