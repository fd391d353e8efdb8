// Folders on POSIX systems: opendir(3), readdir(3) and fstatat(2).
#include "io/nativefolder.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

#include "errnoerror.h"

namespace {

// Turns what stat(2) and readdir(3) report into folderentry and fileid values. A single path is
// looked up through its symlinks and a failure shows in the result, whereas listing a folder
// reports links as links and throws if the folder cannot be read. Entries of a listing come in the
// order readdir gives them, unsorted.
folderentry entryof(std::string name, const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        return {std::move(name), pathkind::folder};
    if (S_ISREG(st.st_mode))
        return {std::move(name), pathkind::file, std::uint64_t(st.st_size)};
    return {std::move(name), pathkind::other};
}

struct closer {
    void operator()(DIR* d) const { ::closedir(d); }
};

}  // namespace

// Inode numbers repeat from one device to the next, so both are needed to tell whether two names
// lead to the same file.
fileid pathid(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), true};
}

folderentry pathinfo(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return {path, pathkind::other};
    return entryof(path, st);
}

std::vector<folderentry> folderentries(const std::string& folder)
{
    const std::unique_ptr<DIR, closer> dir(::opendir(folder.c_str()));
    if (!dir)
        throw errnoerror(errno, folder);
    const int fd = ::dirfd(dir.get());
    std::vector<folderentry> entries;
    for (;;) {
        // A null from readdir means the end or a failure, and only errno tells them apart, so it
        // is cleared before each call.
        errno = 0;
        const dirent* e = ::readdir(dir.get());
        if (!e) {
            if (errno != 0)
                throw errnoerror(errno, folder);
            return entries;
        }
        std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        // the kind as the folder tells it, where it does: no call more
        if (e->d_type == DT_DIR || e->d_type == DT_REG || e->d_type == DT_LNK) {
            const pathkind kind = e->d_type == DT_DIR   ? pathkind::folder
                                  : e->d_type == DT_REG ? pathkind::file
                                                        : pathkind::link;
            // The size stays 0 here even for a regular file, as no stat was made.
            entries.push_back({std::move(name), kind, 0, std::uint64_t(e->d_ino)});
            continue;
        }
        struct stat st;
        // Looked up relative to the open folder, and without following a link, which would
        // otherwise pass as its target.
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            entries.push_back({std::move(name), pathkind::other});  // gone meanwhile
            continue;
        }
        folderentry entry =
            S_ISLNK(st.st_mode) ? folderentry{std::move(name), pathkind::link} : entryof(std::move(name), st);
        entry.inode = std::uint64_t(st.st_ino);
        entries.push_back(std::move(entry));
    }
}

std::string pathinside(const std::string& folder, const std::string& name)
{
    // An empty folder gives the bare name, not "/name", which would point to the root.
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + '/' + name;
}
