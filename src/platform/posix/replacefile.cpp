// Whole-file replacement on POSIX systems: a temporary file beside the
// target, synced and renamed over it; or, for a file with more than one name
// or in a folder that takes no new file, the target rewritten in place.
#include "io/replacefile.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "errnoerror.h"
#include "io/filehandle.h"
#include "io/inplacesave.h"
#include "io/savemethod.h"

namespace {

void writeall(nativefile fd, const std::string& path, const std::function<void(bytesink&)>& write)
{
    auto out = std::make_unique<bytesink>(fd, path);
    write(*out);
    out->flush();
}

void closechecked(filehandle& fd, const std::string& path)
{
    if (::close(int(fd.release())) != 0 && errno != EINTR)
        throw errnoerror(errno, path);
}

std::string folderof(const std::string& path)
{
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that is replaced: symlinks followed to their destination.
std::string destination(const std::string& filename)
{
    std::string path = filename;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string link(std::size_t(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0)
            throw errnoerror(errno, path);
        link.resize(std::size_t(n));
        if (!link.empty() && link.front() == '/')
            path = std::move(link);
        else
            path = folderof(path).append("/").append(link);
    }
    throw errnoerror(ELOOP, filename);
}

// A temporary file in the target's folder that is removed unless kept.
class temporary {
public:
    explicit temporary(const std::string& target)
        : name_(folderof(target) + "/." + target.substr(target.find_last_of('/') + 1) + ".XXXXXX"),
          fd_(::mkostemp(name_.data(), O_CLOEXEC)), error_(fd_.get() < 0 ? errno : 0)
    {
    }
    ~temporary()
    {
        if (!kept_ && error_ == 0)
            ::unlink(name_.c_str());
    }
    // errno of the failed making, or 0
    int error() const { return error_; }
    int fd() const { return int(fd_.get()); }
    filehandle& handle() { return fd_; }
    const std::string& name() const { return name_; }
    void keep() { kept_ = true; }

private:
    std::string name_;
    filehandle fd_;
    int error_;
    bool kept_ = false;
};

// Whether a folder refused a new file, or the renaming of one, for want of
// permission rather than of room.
bool refusal(int err)
{
    return err == EACCES || err == EPERM;
}

// Whether the folder's immutable or append-only flag keeps a temporary file
// from being made, renamed over the target or removed in it.
bool folderlocked(const std::string& folder)
{
    filehandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int flags = 0;
    return dir.get() >= 0 && ::ioctl(int(dir.get()), FS_IOC_GETFLAGS, &flags) == 0 &&
           (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

void syncfolder(const std::string& path)
{
    filehandle dir(::open(folderof(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(int(dir.get()));  // the file is in place already; this only hurries it to disk
}

mode_t newfilemode()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Devices, FIFOs and the like are written in place.
void writedirect(const std::string& target, const std::function<void(bytesink&)>& write)
{
    filehandle fd(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        throw errnoerror(errno, target);
    int flags = ::fcntl(int(fd.get()), F_GETFL);
    if (flags >= 0)
        ::fcntl(int(fd.get()), F_SETFL, flags & ~O_NONBLOCK);
    writeall(fd.get(), target, write);
    closechecked(fd, target);
}

// The existing regular file target rewritten where it is.
void writeinplace(const std::string& target, const std::function<void(bytesink&)>& write)
{
    filehandle fd(::open(target.c_str(), O_RDWR | O_CLOEXEC));
    if (fd.get() < 0)
        throw errnoerror(errno, target);
    saveinplace(fd.get(), target, write);
    closechecked(fd, target);
}

// target replaced by a temporary file of the given mode (and, for an
// existing file, owner); 0, or errno when the folder refused the temporary
// file for want of permission.
int writereplacement(const std::string& target, const struct stat* old, mode_t mode,
                     const std::function<void(bytesink&)>& write)
{
    temporary tmp(target);
    if (tmp.error() != 0) {
        if (refusal(tmp.error()))
            return tmp.error();
        throw errnoerror(tmp.error(), target);
    }
    if (::fchmod(tmp.fd(), mode) != 0)
        throw errnoerror(errno, target);
    if (old && ::geteuid() == 0)
        (void)!::fchown(tmp.fd(), old->st_uid, old->st_gid);
    writeall(tmp.fd(), target, write);
    if (::fsync(tmp.fd()) != 0)
        throw errnoerror(errno, target);
    closechecked(tmp.handle(), target);
    if (::rename(tmp.name().c_str(), target.c_str()) != 0) {
        // a sticky folder lets only the owner of a file replace it
        const int err = errno;
        if (refusal(err))
            return err;
        throw errnoerror(err, target);
    }
    tmp.keep();
    syncfolder(target);
    return 0;
}

}  // namespace

void replacefile(const std::string& filename, const std::function<void(bytesink&)>& write)
{
    const std::string target = destination(filename);
    struct stat st;
    bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        throw errnoerror(errno, target);
    if (exists && !S_ISREG(st.st_mode))
        return writedirect(target, write);

    mode_t mode = newfilemode();
    savetarget facts;
    if (exists) {
        // a target we could not write in place is not replaced either
        filehandle probe(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
        if (probe.get() < 0)
            throw errnoerror(errno, target);
        mode = st.st_mode & 07777;
        facts = {true, st.st_nlink, folderlocked(folderof(target))};
    }

    if (choosesavemethod(facts) == savemethod::inplace)
        return writeinplace(target, write);
    const int refused = writereplacement(target, exists ? &st : nullptr, mode, write);
    if (refused == 0)
        return;
    facts.folderrefuses = true;
    if (choosesavemethod(facts) == savemethod::inplace)
        return writeinplace(target, write);
    throw errnoerror(refused, target);
}
