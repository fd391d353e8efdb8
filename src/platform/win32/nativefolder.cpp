// Folders on Windows: FindFirstFileExW and GetFileAttributesExW, with names
// of any length.
#include "io/nativefolder.h"

#include <windows.h>

#include <memory>

#include "lasterror.h"
#include "utf16.h"

namespace {

// A reparse point that is a folder (a symbolic link or a junction) is a
// link, and so is a file's symbolic link; any other file that is a reparse
// point (a placeholder of a cloud folder, a deduplicated file) is a file.
pathkind kindof(DWORD attributes, DWORD tag = 0)
{
    if (attributes & FILE_ATTRIBUTE_DEVICE)
        return pathkind::other;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return attributes & FILE_ATTRIBUTE_REPARSE_POINT ? pathkind::link : pathkind::folder;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT && tag == IO_REPARSE_TAG_SYMLINK)
        return pathkind::link;
    return pathkind::file;
}

std::uint64_t sizeof64(DWORD high, DWORD low)
{
    return std::uint64_t(high) << 32 | low;
}

struct findcloser {
    void operator()(HANDLE h) const { ::FindClose(h); }
};

}  // namespace

fileid pathid(const std::string& path)
{
    HANDLE h = INVALID_HANDLE_VALUE;
    try {
        // a folder too opens with backup semantics; no access to its bytes is asked
        h = ::CreateFileW(widen(path).c_str(), FILE_READ_ATTRIBUTES,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                          FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    } catch (const ds1error&) {
        return {};
    }
    if (h == INVALID_HANDLE_VALUE)
        return {};
    BY_HANDLE_FILE_INFORMATION info;
    const bool told = ::GetFileInformationByHandle(h, &info);
    ::CloseHandle(h);
    if (!told)
        return {};
    return {info.dwVolumeSerialNumber, sizeof64(info.nFileIndexHigh, info.nFileIndexLow), true};
}

folderentry pathinfo(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    try {
        if (!::GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data))
            return {path, pathkind::other};
    } catch (const ds1error&) {
        return {path, pathkind::other};  // not a name at all: the load says so
    }
    // given by the user, a link to a folder is walked into
    const DWORD attributes = data.dwFileAttributes & ~DWORD(FILE_ATTRIBUTE_REPARSE_POINT);
    const pathkind kind = kindof(attributes);
    return {path, kind, kind == pathkind::file ? sizeof64(data.nFileSizeHigh, data.nFileSizeLow) : 0};
}

std::vector<folderentry> folderentries(const std::string& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE h = ::FindFirstFileExW(widen(pathinside(folder, "*")).c_str(), FindExInfoBasic, &found,
                                  FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    std::vector<folderentry> entries;
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_NO_MORE_FILES)
            return entries;  // nothing in it, not even . and ..
        throw lasterror(code);
    }
    const std::unique_ptr<void, findcloser> search(h);
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const pathkind kind = kindof(found.dwFileAttributes, found.dwReserved0);
        entries.push_back(
            {narrow(name), kind, kind == pathkind::file ? sizeof64(found.nFileSizeHigh, found.nFileSizeLow) : 0});
    } while (::FindNextFileW(h, &found));
    const DWORD code = ::GetLastError();
    if (code != ERROR_NO_MORE_FILES)
        throw lasterror(code);
    return entries;
}

std::string pathinside(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/' || folder.back() == ':')
        return folder + name;
    return folder + '\\' + name;
}
