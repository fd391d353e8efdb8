// What a screen reader hears of the grid: each cell's name, made of the
// letter it shows and its four bytes, and what a change of the grid is to
// be told as. Standard C++ only; the back ends hand these to the system's
// accessibility interfaces (Qt's QAccessible, Windows' MSAA) and add
// nothing of their own.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The four bytes behind a cell, property 1 first.
using cellbytes = std::array<std::uint8_t, 4>;

// The letter a cell shows, as it is read: the character itself, "blank"
// for a space or no character, "character N" for a control code (N its
// code in decimal), which a reader would not speak.
std::string lettername(char32_t letter);

// A cell: its letter, then its bytes in decimal ("A, 152 11 12 13",
// "blank, 0 0 0 0"); its letter alone when the owner gives no bytes.
std::string cellname(char32_t letter, const cellbytes* bytes);

// A cell with its place, where the reader is not told the place otherwise
// (the children of Windows' MSAA): "Column 3, row 5: A, 152 11 12 13".
std::string placedcellname(int col, int row, char32_t letter, const cellbytes* bytes);

// What to tell a screen reader after changes of the grid, worked out from
// the grid as it is now against what it was last told.
class gridspeech {
public:
    struct news {
        bool reset = false;       // the table is new: its size, or all its cells
        bool focus = false;       // the current cell is another (or the table new)
        bool namechange = false;  // the current cell stays, its name changed
        bool operator==(const news&) const = default;
    };

    // The grid shows other cells (another map, another file): the next
    // news is a reset.
    void renew() { renewed_ = true; }

    // The news after the changes since the last call, for the current cell
    // at col, row of a grid of cols x rows cells, whose name is name; and
    // what is told now is remembered. Nothing is news twice.
    news check(int cols, int rows, int col, int row, const std::string& name);

private:
    bool renewed_ = true;
    int cols_ = 0, rows_ = 0, col_ = -1, row_ = -1;
    std::string name_;
};
