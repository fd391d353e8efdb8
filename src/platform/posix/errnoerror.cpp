#include "errnoerror.h"

#include <cerrno>
#include <sys/stat.h>

namespace {
bool folderexists(const std::string& path)
{
    auto slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// What err means to the user.
ds1error meaning(int err, const std::string& path)
{
    switch (err) {
    case ENOENT:
        return ds1error(folderexists(path) ? ioerr::filenotfound : ioerr::invalidfilename);
    case ENOTDIR:
        return ds1error(ioerr::invalidfilename);
    case ENAMETOOLONG:
        return ds1error(ioerr::nametoolong);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return ds1error(ioerr::accessdenied);
    case EMFILE:
    case ENFILE:
        return ds1error(ioerr::toomanyfiles);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ds1error(ioerr::diskfull);
    default:
        // errno values may coincide with the codes above (EIO is 5), so the
        // message is spelled out rather than looked up
        return ds1error(err, "I/O error " + std::to_string(err));
    }
}
}  // namespace

ds1error errnoerror(int err, const std::string& path)
{
    return meaning(err, path).causedby(err);
}
