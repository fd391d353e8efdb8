// Whole-file replacement on Windows: a temporary file beside the target,
// flushed and then put in the target's place by ReplaceFileW (which keeps
// the target's security) or, for a new file, MoveFileExW; or, for a file
// with more than one name or in a folder that takes no new file, the target
// rewritten in place.
#include "io/replacefile.h"

#include <windows.h>

#include <memory>

#include "io/filehandle.h"
#include "io/inplacesave.h"
#include "io/savemethod.h"
#include "lasterror.h"
#include "utf16.h"

namespace {

nativefile native(HANDLE h)
{
    return reinterpret_cast<nativefile>(h);
}

HANDLE handle(const filehandle& f)
{
    return reinterpret_cast<HANDLE>(f.get());
}

void writeall(const filehandle& f, const std::string& path, const std::function<void(bytesink&)>& write)
{
    auto out = std::make_unique<bytesink>(f.get(), path);
    write(*out);
    out->flush();
}

void closechecked(filehandle& f)
{
    if (!::CloseHandle(reinterpret_cast<HANDLE>(f.release())))
        throw lasterror();
}

// The attributes a replacement takes over from the file it replaces.
constexpr DWORD keptattributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// A temporary file in the target's folder that is removed unless kept.
class temporary {
public:
    explicit temporary(const std::wstring& target)
    {
        // the folder part as it is written, so that relative names, drive
        // letters and either slash keep working
        const std::size_t cut = target.find_last_of(L"\\/:") + 1;
        const std::wstring stem = target.substr(0, cut) + L"." + target.substr(cut) + L".";
        unsigned long long seed = ::GetTickCount64() * 2654435761u ^ ::GetCurrentProcessId();
        for (int tries = 0; tries < 100; ++tries) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            name_ = stem + std::to_wstring(seed >> 40);
            HANDLE h =
                ::CreateFileW(name_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (h != INVALID_HANDLE_VALUE) {
                file_ = std::make_unique<filehandle>(native(h));
                return;
            }
            error_ = ::GetLastError();
            if (error_ != ERROR_FILE_EXISTS && error_ != ERROR_ALREADY_EXISTS)
                return;
        }
    }
    ~temporary()
    {
        if (!kept_ && file_) {
            file_.reset();
            ::DeleteFileW(name_.c_str());
        }
    }
    // the error of the failed making, or 0
    DWORD error() const { return file_ ? 0 : error_; }
    filehandle& file() { return *file_; }
    const std::wstring& name() const { return name_; }
    void keep() { kept_ = true; }

private:
    std::wstring name_;
    std::unique_ptr<filehandle> file_;
    DWORD error_ = 0;
    bool kept_ = false;
};

// The existing file target rewritten where it is.
void writeinplace(const std::wstring& target, const std::string& filename, const std::function<void(bytesink&)>& write)
{
    filehandle f(native(::CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                      nullptr)));
    if (f.get() == nofile)
        throw lasterror();
    saveinplace(f.get(), filename, write);
    closechecked(f);
}

// target replaced by a temporary file, which takes over the attributes of
// an existing one; 0, or the error code when the folder refused the
// temporary file for want of permission.
DWORD writereplacement(const std::wstring& target, const std::string& filename, bool exists, DWORD attributes,
                       const std::function<void(bytesink&)>& write)
{
    temporary tmp(target);
    if (tmp.error() == ERROR_ACCESS_DENIED)
        return tmp.error();
    if (tmp.error() != 0)
        throw lasterror(tmp.error());
    writeall(tmp.file(), filename, write);
    if (!::FlushFileBuffers(handle(tmp.file())))
        throw lasterror();
    closechecked(tmp.file());
    if (exists) {
        if (attributes & keptattributes)
            ::SetFileAttributesW(tmp.name().c_str(), attributes & keptattributes);
        if (!::ReplaceFileW(target.c_str(), tmp.name().c_str(), nullptr, 0, nullptr, nullptr)) {
            const DWORD code = ::GetLastError();
            if (code == ERROR_ACCESS_DENIED)
                return code;
            throw lasterror(code);
        }
    } else if (!::MoveFileExW(tmp.name().c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        throw lasterror();
    }
    tmp.keep();
    return 0;
}

}  // namespace

void replacefile(const std::string& filename, const std::function<void(bytesink&)>& write)
{
    const std::wstring target = widen(filename);

    // a target we could not write in place is not replaced either: this
    // gives a missing folder (3), a folder or a read-only file (5) and a file
    // that another program holds without sharing (32) their own codes
    savetarget facts;
    DWORD attributes = 0;
    {
        filehandle probe(
            native(::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, 0, nullptr)));
        if (probe.get() == nofile) {
            if (::GetLastError() != ERROR_FILE_NOT_FOUND)
                throw lasterror();
        } else if (::GetFileType(handle(probe)) != FILE_TYPE_DISK) {
            // devices, pipes and the like are written in place
            writeall(probe, filename, write);
            closechecked(probe);
            return;
        } else {
            BY_HANDLE_FILE_INFORMATION info;
            if (!::GetFileInformationByHandle(handle(probe), &info))
                throw lasterror();
            attributes = info.dwFileAttributes;
            // Windows refuses a read-only file's opening for writing itself;
            // this also holds where the open let it pass
            if (attributes & FILE_ATTRIBUTE_READONLY)
                throw lasterror(ERROR_ACCESS_DENIED);
            facts = {true, info.nNumberOfLinks, false};
        }
    }

    if (choosesavemethod(facts) == savemethod::inplace)
        return writeinplace(target, filename, write);
    const DWORD refused = writereplacement(target, filename, facts.exists, attributes, write);
    if (refused == 0)
        return;
    facts.folderrefuses = true;
    if (choosesavemethod(facts) == savemethod::inplace)
        return writeinplace(target, filename, write);
    throw lasterror(refused);
}
