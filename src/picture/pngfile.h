// Pictures saved as PNG files.
#pragma once

#include <string>

#include "mappicture.h"
#include "zlibpieces.h"

// The deflate step of a picture's PNG file: zlib at its fastest level. A
// picture is large (a full map file at 4 pixels a cell is 98 MB of pixels)
// and repeats itself row after row, and there zlib's fastest level takes
// half the time of stb_image_write's own deflate for a smaller file. One
// step below zlib's default memory (a hash table and a buffer of symbols
// half as large) takes a tenth fewer instructions on such a picture for a
// file under 1% larger; its other strategies (runs only, Huffman codes only)
// give files ten times as large.
constexpr deflatesettings pngdeflate{1, 7};

// The PNG file of picture in memory, deflated on up to threads threads. Its
// filtered copy of the picture is made in the picture's own block, which the
// picture gives up, so the picture is never in memory twice.
blockbytes encodepng(mappicture picture, unsigned threads);

// Encodes picture on every core, then writes it to file like Save (through
// a temporary file), with file named in its errors.
void savepng(mappicture picture, const std::string& file);
