// Pictures saved as PNG files.
#pragma once

#include <string>

#include "mappicture.h"

// Encodes picture as PNG in memory (its filtered copy in the picture's own
// block, which the picture gives up), then writes it to file like Save
// (through a temporary file), with file named in its errors.
void savepng(mappicture picture, const std::string& file);
