// Folders on Windows: FindFirstFileExW and GetFileAttributesExW, with names
// of any length.
#include "io/nativefolder.h"

#include <windows.h>

#include <memory>

#include "lasterror.h"
#include "utf16.h"

namespace {

// A reparse point that is a folder (a symbolic link or a junction) is a
// link; one that is a file is opened through to its target, so a file.
pathkind kindof(DWORD attributes)
{
    if (attributes & FILE_ATTRIBUTE_DEVICE)
        return pathkind::other;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return attributes & FILE_ATTRIBUTE_REPARSE_POINT ? pathkind::link : pathkind::folder;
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
        const pathkind kind = kindof(found.dwFileAttributes);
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
