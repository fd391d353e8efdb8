// The dialogs of the document as a whole: "New", "Properties", "Resize" and
// "Maps". Each shows its fields, named as fields.h names them, with the
// values they start with; OK reads them as typedtext.h does, and a field
// that can't be taken shows its message in the error box and keeps the
// dialog open with what was typed. Each returns the values taken, or
// nothing when the user cancels.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "format/ds1.h"

// New: Columns, Rows, Object maps, Floor maps, File type, Act, starting with
// start's values; the document that they make (newdocument.h).
struct newvalues {
    int columns = 64, rows = 64, objmaps = 0, floormaps = 0, filetype = 0, act = 0;
};
newvalues valuesof(const ds1t& ds1);
std::unique_ptr<ds1t> asknew(const newvalues& start);

// Properties: File type, Act, and Tile names, one name a line as the
// summary shows them (Windows-1252), starting with ds1's. Tile names left
// as they were shown keep the names byte for byte, whatever they hold (a
// line feed, a carriage return), and are not read at all.
struct propertyvalues {
    int filetype = 0, act = 0;
    std::optional<std::vector<std::string>> names;  // Windows-1252 bytes; none when kept
};
std::optional<propertyvalues> askproperties(const ds1t& ds1);

// Resize: Columns, Rows, Offset X, Offset Y, starting with ds1's size and
// 0, 0.
struct resizevalues {
    int columns = 1, rows = 1, dx = 0, dy = 0;
};
std::optional<resizevalues> askresize(const ds1t& ds1);

// Maps: Object maps, Floor maps, and Order, the numbers of the old maps
// separated by commas, starting with ds1's counts and 1,2,...,n. An order
// left as it started keeps the maps in their places whatever the counts
// typed: new maps come empty at the end, and the last ones go.
struct mapvalues {
    int objmaps = 0, floormaps = 0;
    std::vector<int> order;
};
std::optional<mapvalues> askmaps(const ds1t& ds1);

// The values typed into each dialog's fields, in their order, or the error
// of the first field that can't be taken.
std::unique_ptr<ds1t> typednew(const std::vector<std::string>& fields);
// (Properties: tiles, the names the dialog showed; a box left as shown keeps them.)
propertyvalues typedproperties(const std::vector<std::string>& fields, const tilest& tiles);
resizevalues typedresize(const std::vector<std::string>& fields);
mapvalues typedmaps(const std::vector<std::string>& fields, int oldcount);
