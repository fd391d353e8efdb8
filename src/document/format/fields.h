// The values that the document's dialogs and ds1tool's options give for the
// document as a whole: each field's name as the dialogs show it, the values
// it takes, and the one error for a value it cannot take. The operations
// (newdocument.h, headerstep.h, namesstep.h, resizestep.h, mapsstep.h)
// check what they are given here, and so do the readers of typed text
// (typedtext.h); every message below is made here and nowhere else.
#pragma once

#include <string>
#include <vector>

#include "format/ds1error.h"

enum class field { columns, rows, objmaps, floormaps, filetype, act, tilenames, offsetx, offsety, order };

// "Columns", "Rows", "Object maps", "Floor maps", "File type", "Act", "Tile
// names", "Offset X", "Offset Y", "Order".
const char* fieldname(field f);

// The whole numbers that a field of numbers takes, lo to hi: Columns and
// Rows 1 to 256, Object maps 0 to 9, Floor maps 0 to 19, File type and Act
// 0 to 255, Offset X and Offset Y -255 to 255; and for the others, 0 to 20
// tile names, and order entries of 0 to at most 20.
struct fieldrange {
    int lo, hi;
};
fieldrange rangeof(field f);

// Every error below is a ds1error of code ioerr::badvalue; its message names
// the field.

// value, when the field of numbers f takes it; else valueerror(f): "Columns
// must be a whole number from 1 to 256".
int checkvalue(field f, int value);
ds1error valueerror(field f);

// The maps that objmaps and floormaps make, 2 x objmaps + floormaps + 1,
// when each count lies in its range and they make at most 20 maps; else
// checkvalue's error, or "Object maps and Floor maps make 2 x 9 + 3 + 1 = 22
// maps, more than 20".
int checkmapcounts(int objmaps, int floormaps);
ds1error mapcounterror(int objmaps, int floormaps);

// An order of maps: one entry for each of the newcount maps, each a number
// from 0 (a new empty map) to oldcount (an old map); else "Order must list 5
// numbers from 0 to 3, separated by commas".
void checkorder(const std::vector<int>& order, int oldcount, int newcount);
ds1error ordererror(int oldcount, int newcount);

// Tile names as stored (Windows-1252 bytes): at most 20, none holding a zero
// byte; else "Tile names: 21 names, more than 20" or "Tile names: name 3:
// holds a zero byte".
void checknames(const std::vector<std::string>& names);
ds1error namecounterror(std::size_t count);
// One name, name k (from 1) of the list: no zero byte.
void checkname(const std::string& name, std::size_t k);
// Name k typed as a line of a box of names, one a line: no carriage return
// either, which the line can't hold ("Tile names: name 2: holds a carriage
// return, which a line of names can't hold"); a line feed ends the line.
void checklinename(const std::string& name, std::size_t k);
// Name k of the document, which a box of names one a line is to replace:
// one that holds a line feed or a carriage return can't be shown on a line
// of its own, so the box can't give it back, and is refused ("Tile names:
// name 7: holds a line feed, which a line of names can't hold; the box
// left as it was shown keeps it").
void checkshownname(const std::string& name, std::size_t k);

// Name k (from 1) cannot be stored, problem says why; for a name as typed,
// what utf8tocp1252 (cp1252.h) says: "Tile names: name 3: character
// 'ā' (U+0101) is not in Windows-1252", "Tile names: name 3: not UTF-8
// text".
ds1error nameerror(std::size_t k, const std::string& problem);
