// Whole-file replacement on POSIX systems: a temporary file beside the
// target, synced and renamed over it.
#include "replacefile.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "errnoerror.h"
#include "filehandle.h"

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
        path = (link.front() == '/') ? link : folderof(path) + "/" + link;
    }
    throw errnoerror(ELOOP, filename);
}

// A temporary file in the target's folder that is removed unless kept.
class temporary {
public:
    explicit temporary(const std::string& target)
        : name_(folderof(target) + "/." + target.substr(target.find_last_of('/') + 1) + ".XXXXXX"),
          fd_(::mkostemp(name_.data(), O_CLOEXEC))
    {
        if (fd_.get() < 0)
            throw errnoerror(errno, target);
    }
    ~temporary()
    {
        if (!kept_)
            ::unlink(name_.c_str());
    }
    int fd() const { return int(fd_.get()); }
    filehandle& handle() { return fd_; }
    const std::string& name() const { return name_; }
    void keep() { kept_ = true; }

private:
    std::string name_;
    filehandle fd_;
    bool kept_ = false;
};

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
    if (exists) {
        // a target we could not write in place is not replaced either
        filehandle probe(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
        if (probe.get() < 0)
            throw errnoerror(errno, target);
        mode = st.st_mode & 07777;
    }

    temporary tmp(target);
    if (::fchmod(tmp.fd(), mode) != 0)
        throw errnoerror(errno, target);
    if (exists && ::geteuid() == 0)
        (void)!::fchown(tmp.fd(), st.st_uid, st.st_gid);
    writeall(tmp.fd(), target, write);
    if (::fsync(tmp.fd()) != 0)
        throw errnoerror(errno, target);
    closechecked(tmp.handle(), target);
    if (::rename(tmp.name().c_str(), target.c_str()) != 0)
        throw errnoerror(errno, target);
    tmp.keep();
    syncfolder(target);
}
