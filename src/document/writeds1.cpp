#include "writeds1.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "bytesink.h"
#include "ds1error.h"
#include "filehandle.h"

namespace {

// A header word: the kept byte and three zero bytes.
void word(bytesink& out, std::uint8_t b)
{
    out.byte(b);
    out.zerobytes(3);
}

void writeto(const ds1t& ds1, bytesink& out)
{
    word(out, ds1.filetype);
    word(out, ds1.xsize);
    word(out, ds1.ysize);
    word(out, ds1.act);
    out.zerobytes(4);  // the unused word
    word(out, ds1.tiles.num);
    for (int k = 0; k < ds1.tiles.num && k < ds1t::maxnames; ++k) {
        const std::string& name = ds1.tiles.names[k];
        out.bytes(reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
        out.zerobytes(1);
    }
    word(out, ds1.objmaps);
    word(out, ds1.floormaps);

    const int layers = std::min(ds1.maplayers(), ds1t::maxmaps);
    const int columns = ds1.columns(), rows = ds1.rows();
    for (int L = 1; L <= layers; ++L)
        for (int y = 0; y < rows; ++y) {
            std::uint8_t* row = out.room(std::size_t(4 * columns));
            for (int x = 0; x < columns; ++x)
                std::memcpy(row + 4 * x, ds1.cell(L, x, y).props, 4);
        }

    if (ds1.endlen > 0)
        out.bytes(ds1.endpart, std::size_t(std::min(ds1.endlen, std::int32_t(ds1t::maxend))));
    out.flush();
}

void writeall(const ds1t& ds1, int fd, const std::string& path)
{
    auto out = std::make_unique<bytesink>(fd, path);
    writeto(ds1, *out);
}

void closechecked(filehandle& fd, const std::string& path)
{
    if (::close(fd.release()) != 0 && errno != EINTR)
        throw errnoerror(errno, path);
}

std::string folderof(const std::string& path)
{
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save replaces: symlinks followed to their destination.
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
    int fd() const { return fd_.get(); }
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
        ::fsync(dir.get());  // the file is in place already; this only hurries it to disk
}

mode_t newfilemode()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Devices, FIFOs and the like are written in place.
void writedirect(const ds1t& ds1, const std::string& target)
{
    filehandle fd(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        throw errnoerror(errno, target);
    int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    writeall(ds1, fd.get(), target);
    closechecked(fd, target);
}

}  // namespace

void writeds1fd(const ds1t& ds1, int fd)
{
    writeall(ds1, fd, "");
}

void writeds1(const ds1t& ds1, const std::string& filename)
{
    const std::string target = destination(filename);
    struct stat st;
    bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        throw errnoerror(errno, target);
    if (exists && !S_ISREG(st.st_mode))
        return writedirect(ds1, target);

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
    writeall(ds1, tmp.fd(), target);
    if (::fsync(tmp.fd()) != 0)
        throw errnoerror(errno, target);
    closechecked(tmp.handle(), target);
    if (::rename(tmp.name().c_str(), target.c_str()) != 0)
        throw errnoerror(errno, target);
    tmp.keep();
    syncfolder(target);
}
