// The block text: a rectangle of cells as text, for the clipboard and for
// ds1tool's area and paste. One line a row, the cells of a row separated by
// one tab, each cell the eight hex digits of the JSON text form (its four
// property bytes in order). Lines end with LF; CR LF is read too.
#pragma once

#include <string>
#include <string_view>

#include "cellblock.h"

// The block as text, each line ended by newline ("\n", or "\r\n" where the
// platform's text lines end so).
std::string blocktext(const cellblock& block, std::string_view newline = "\n");

// The block that text holds; a last line may end without a line end. Text
// that is not a block (a cell that is not eight hex digits, rows of
// different lengths, no cell at all, more than ds1t::maxside columns or
// rows) is refused with a ds1error of code ioerr::invalidnumeric whose
// message names the place: "line 3, column 2: 'x1' is not 8 hex digits".
cellblock readblock(std::string_view text);
