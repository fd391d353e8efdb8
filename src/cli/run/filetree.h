// The files that a command over many files works on: the files named, and
// the map files under the folders named.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format/ds1error.h"

struct treefile {
    std::string path;
    std::uint64_t size = 0;           // its bytes, where the folder told them (else 0)
    std::optional<ds1error> failure;  // a folder that could not be read
};

// Whether name is a map file's name: it ends in ".ds1", in any case.
bool mapfilename(const std::string& name);

// Each of paths as given, but a folder: every map file under it at any
// depth, in path order (the names of each folder sorted by their bytes, a
// folder's files where its name falls among them). Links to folders under
// it are not followed; a folder that cannot be read stands in its place
// with its failure.
std::vector<treefile> filetree(const std::vector<std::string>& paths);

// Whether paths stand for more than one file: more than one path, or a folder.
bool manyfiles(const std::vector<std::string>& paths);
