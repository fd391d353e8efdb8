/*
 * Turns a view of the editor's state into five separate texts, then joins those that have
 * something to say into one line. A part with nothing to show stays an empty string in its place,
 * so the positions don't shift.
 */
#include "statustext.h"

#include "format/cp1252.h"

namespace {

std::string bytes(const cellt& c)
{
    return std::to_string(c.props[0]) + ' ' + std::to_string(c.props[1]) + ' ' + std::to_string(c.props[2]) + ' ' +
           std::to_string(c.props[3]);
}

// The letter and a space after it, where the grid shows one to read.
std::string letter(char32_t ch)
{
    // A letter of 0xA0 or above is shown, except 0xFFFFFFFF; 0x7F to 0x9F give nothing.
    if (ch <= U' ' || (ch >= 0x7F && ch < 0xA0) || ch == 0xFFFFFFFF)
        return "";
    return utf8(ch) + ' ';
}

}  // namespace

statusparts statustext(const statusview& v)
{
    statusparts parts;
    if (v.pointing)
        parts[0] =
            "X " + std::to_string(v.col) + ", Y " + std::to_string(v.row) + ": " + letter(v.letter) + bytes(v.cell);
    parts[1] = std::string(infoof(v.tool).name);
    if (v.brush && v.brush->width == 1 && v.brush->height == 1 && !v.brush->cells.empty())
        parts[2] = "Brush " + letter(v.brushletter) + bytes(v.brush->cells[0]);
    else if (v.brush)
        parts[2] = "Brush " + std::to_string(v.brush->width) + " x " + std::to_string(v.brush->height);
    parts[3] = "Zoom " + std::to_string(v.zoom) + "%";
    // A cell count goes before the rectangle's size. A 1 x 1 selection is named only when shaped
    // is set.
    if (v.selcells > 0)
        parts[4] = std::to_string(v.selcells) + (v.selcells == 1 ? " cell selected" : " cells selected");
    else if (v.shaped || v.selcols > 1 || v.selrows > 1)
        parts[4] = std::to_string(v.selcols) + " x " + std::to_string(v.selrows) + " selected";
    return parts;
}

std::string statusline(const statusparts& parts)
{
    std::string line;
    for (const std::string& p : parts)
        if (!p.empty())
            line += (line.empty() ? "" : "  ") + p;
    return line;
}
