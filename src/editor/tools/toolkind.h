// The window's tools, one at a time: Drag (the press and release that copy
// a cell, at start), the painting tools and the selection tools; their
// names and keys, as the Tools menu, the tool bar and the status bar show
// them.
#pragma once

#include <array>
#include <string_view>

enum class toolkind { drag, brush, eraser, line, rectangle, fill, pick, select, wand, same };

struct toolinfo {
    toolkind kind;
    std::string_view name;  // "Brush"
    char key;               // the plain key that chooses it on the grid
    std::string_view help;  // what a press does, for the tool bar's tooltip
};

// clang-format off
inline constexpr std::array<toolinfo, 10> alltools{{
    {toolkind::drag, "Drag", 'D', "press on a cell and release on another to copy it (move? moves it)"},
    {toolkind::brush, "Brush", 'B', "paint the cells the pointer passes; Shift+click: a line from the last cell painted"},
    {toolkind::eraser, "Eraser", 'E', "clear the cells the pointer passes to 0 0 0 0"},
    {toolkind::line, "Line", 'L', "press and release: a line of the brush"},
    {toolkind::rectangle, "Rectangle", 'R', "press and release at two corners: the outline in the brush"},
    {toolkind::fill, "Fill", 'F', "click: the region of equal cells; Shift+click: every equal cell"},
    {toolkind::pick, "Pick", 'I', "click: that cell as the brush; press and release: the block between"},
    {toolkind::select, "Select", 'M', "drag: a rectangle selected; with Shift added, with Ctrl taken away, with both met"},
    {toolkind::wand, "Wand", 'W', "click: the region of equal cells selected; Shift adds, Ctrl takes away, both meet"},
    {toolkind::same, "Same", 'S', "click: every equal cell of the map selected; Shift adds, Ctrl takes away, both meet"},
}};
// clang-format on

// Whether a tool selects cells (Select, Wand, Same) rather than painting.
constexpr bool selects(toolkind kind)
{
    return kind == toolkind::select || kind == toolkind::wand || kind == toolkind::same;
}

inline const toolinfo& infoof(toolkind kind)
{
    return alltools[std::size_t(kind)];
}
