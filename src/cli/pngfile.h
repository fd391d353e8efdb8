// Pictures saved as PNG files.
#pragma once

#include <string>

#include "mappicture.h"

// Encodes picture as PNG in memory, then writes it to file like Save
// (through a temporary file), with file named in its errors.
void savepng(const mappicture& picture, const std::string& file);
