// The operating system's side of walking folders: what a path is, a
// folder's entries, and a name in a folder. Each platform implements it in
// its own folder under src/platform/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a path names. In a folder's entries a symbolic link (to a file or a
// folder; on Windows also a junction) is a link, which a walk follows only
// when asked to.
enum class pathkind { file, folder, link, other };

// Which file a path reaches, however it is reached: the device (volume) and
// the inode (file index) the system gives it. known is false where it could
// not be told.
struct fileid {
    std::uint64_t device = 0, inode = 0;
    bool known = false;
    auto operator<=>(const fileid&) const = default;
};

struct folderentry {
    std::string name;  // UTF-8, without its folder
    pathkind kind;
    std::uint64_t size = 0;   // bytes of a file where the listing tells them (else 0); 0 for the others
    std::uint64_t inode = 0;  // the file's inode where the listing tells it (on its folder's device), else 0
};

// The identity of the file or folder that path reaches, links followed;
// unknown when it cannot be looked at.
fileid pathid(const std::string& path);

// What path names when it is given by the user: links are followed, so a
// link to a folder is a folder. other for a name that does not exist or
// cannot be looked at (loading it then says why), or that is neither a file
// nor a folder.
folderentry pathinfo(const std::string& path);

// The entries of folder, in no particular order, without "." and ".."; a
// ds1error when it cannot be read.
std::vector<folderentry> folderentries(const std::string& folder);

// name inside folder, as the system writes it: "maps/town.ds1" ("maps\town.ds1"
// on Windows); no separator is doubled.
std::string pathinside(const std::string& folder, const std::string& name);
