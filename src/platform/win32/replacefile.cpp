// Whole-file replacement on Windows: a temporary file beside the target,
// flushed and then put in the target's place by ReplaceFileW (which keeps
// the target's security) or, for a new file, MoveFileExW.
#include "replacefile.h"

#include <windows.h>

#include <memory>

#include "filehandle.h"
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
            HANDLE h = ::CreateFileW(name_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                     nullptr);
            if (h != INVALID_HANDLE_VALUE) {
                file_ = std::make_unique<filehandle>(native(h));
                return;
            }
            if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS)
                throw lasterror();
        }
        throw lasterror(ERROR_FILE_EXISTS);
    }
    ~temporary()
    {
        if (!kept_) {
            file_.reset();
            ::DeleteFileW(name_.c_str());
        }
    }
    filehandle& file() { return *file_; }
    const std::wstring& name() const { return name_; }
    void keep() { kept_ = true; }

private:
    std::wstring name_;
    std::unique_ptr<filehandle> file_;
    bool kept_ = false;
};

}  // namespace

void replacefile(const std::string& filename, const std::function<void(bytesink&)>& write)
{
    const std::wstring target = widen(filename);

    // a target we could not write in place is not replaced either: this
    // gives a missing folder (3), a folder or a read-only file (5) and a file
    // that another program holds without sharing (32) their own codes
    bool exists = true;
    DWORD attributes = 0;
    {
        filehandle probe(native(::CreateFileW(target.c_str(), GENERIC_WRITE,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, 0, nullptr)));
        if (probe.get() == nofile) {
            if (::GetLastError() != ERROR_FILE_NOT_FOUND)
                throw lasterror();
            exists = false;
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
        }
    }

    temporary tmp(target);
    writeall(tmp.file(), filename, write);
    if (!::FlushFileBuffers(handle(tmp.file())))
        throw lasterror();
    closechecked(tmp.file());
    if (exists) {
        if (attributes & keptattributes)
            ::SetFileAttributesW(tmp.name().c_str(), attributes & keptattributes);
        if (!::ReplaceFileW(target.c_str(), tmp.name().c_str(), nullptr, 0, nullptr, nullptr))
            throw lasterror();
    } else if (!::MoveFileExW(tmp.name().c_str(), target.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        throw lasterror();
    }
    tmp.keep();
}
