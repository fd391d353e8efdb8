// The files that a command over many files works on: the files named, and
// the map files under the folders named, each file once, as ripgrep walks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format/ds1error.h"

struct treefile {
    std::string path;
    std::uint64_t size = 0;           // its bytes, where the folder told them (else 0)
    std::optional<ds1error> failure;  // a folder that could not be read, or a loop of links
};

// Whether name is a map file's name: it ends in ".ds1", in any case.
bool mapfilename(const std::string& name);

struct walkoptions {
    bool hidden = false;  // also the names in folders that start with a dot
    bool follow = false;  // follow symbolic links in folders
};

// Each of paths as given (always, whatever its name), but a folder: every
// map file under it at any depth, in path order (the names of each folder
// sorted by their bytes, a folder's files where its name falls among them).
// In folders, names that start with a dot (.git, .svn) are left out unless
// options.hidden; symbolic links are not followed unless options.follow,
// and then a link back to a folder being walked stands in its place as a
// failure, "File system loop found". A file or folder reached a second time
// (by a link, a path named twice or written otherwise, "d/./a.ds1") is left
// out there: each is visited once, where it comes first. A folder that
// cannot be read stands in its place with its failure.
std::vector<treefile> filetree(const std::vector<std::string>& paths, const walkoptions& options = {});

// Whether paths stand for more than one file: more than one path, or a folder.
bool manyfiles(const std::vector<std::string>& paths);
