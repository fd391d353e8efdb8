// How a whole file is saved: through a temporary file renamed over the
// target (the default), or by rewriting the target where it is.
#pragma once

enum class savemethod {
    replace,  // a temporary file beside the target, renamed over it
    inplace,  // the target itself rewritten, its old bytes put back on failure
};

// What the operating system told about the target of a save.
struct savetarget {
    bool exists = false;         // an existing regular file
    unsigned long links = 1;     // its names (hard links)
    bool folderrefuses = false;  // its folder refused a temporary file with a permission-type error
};

// A file with more than one name is rewritten in place, so that every name
// keeps showing the same file; so is an existing file whose folder takes no
// temporary file. Everything else, a new file too, is replaced.
savemethod choosesavemethod(const savetarget& target);
