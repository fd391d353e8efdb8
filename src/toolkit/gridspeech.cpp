/*
 * Builds a cell's spoken name in layers, letter, then bytes, then place, and works out a screen
 * reader's news by comparing the grid with what the last check remembered.
 */
#include "gridspeech.h"

#include "format/cp1252.h"

std::string lettername(char32_t letter)
{
    // Surrogates and values past 0x10FFFF are no characters, so they never reach utf8 below.
    if (letter == U' ' || letter > 0x10FFFF || (letter >= 0xD800 && letter <= 0xDFFF))
        return "blank";
    // C0 and C1 control codes and DEL: nothing a reader speaks
    if (letter < 0x20 || (letter >= 0x7F && letter < 0xA0))
        return "character " + std::to_string(std::uint32_t(letter));
    return utf8(letter);
}

std::string cellname(char32_t letter, const cellbytes* bytes)
{
    std::string name = lettername(letter);
    if (!bytes)
        return name;
    name += ',';
    for (std::uint8_t b : *bytes)
        name += ' ' + std::to_string(b);
    return name;
}

std::string placedcellname(int col, int row, char32_t letter, const cellbytes* bytes)
{
    return "Column " + std::to_string(col) + ", row " + std::to_string(row) + ": " + cellname(letter, bytes);
}

gridspeech::news gridspeech::check(int cols, int rows, int col, int row, const std::string& name)
{
    news n;
    n.reset = renewed_ || cols != cols_ || rows != rows_;
    // A reset counts as a focus change too, and either one rules out namechange.
    n.focus = n.reset || col != col_ || row != row_;
    n.namechange = !n.focus && name != name_;
    renewed_ = false;
    cols_ = cols;
    rows_ = rows;
    col_ = col;
    row_ = row;
    name_ = name;
    return n;
}
