// For the tests: a folder whose path is longer than 300 characters, made and
// removed through the \\?\ form, so that the tests need no long-path support
// of their own.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tempdir.h"

class deepfolder {
public:
    explicit deepfolder(const tempdir& base) : path_(base / "")
    {
        path_.pop_back();  // the separator
        for (const char part : {'p', 'q', 'r', 's', 'u', 'v'}) {
            path_ += '\\' + std::string(55, part);
            if (!::CreateDirectoryW(prefixed(path_).c_str(), nullptr))
                throw std::runtime_error("cannot make " + path_);
            made_.push_back(path_);
        }
    }
    ~deepfolder()
    {
        for (const std::string& name : files_)
            ::DeleteFileW(prefixed(name).c_str());
        for (auto it = made_.rbegin(); it != made_.rend(); ++it)
            ::RemoveDirectoryW(prefixed(*it).c_str());
    }
    deepfolder(const deepfolder&) = delete;
    deepfolder& operator=(const deepfolder&) = delete;

    // the name of a file in the folder, removed with it
    std::string operator/(const std::string& name)
    {
        files_.push_back(path_ + '\\' + name);
        return files_.back();
    }
    const std::string& path() const { return path_; }

    // the contents of a file in the folder; empty when it can't be read
    std::string contents(const std::string& name) const
    {
        HANDLE h = ::CreateFileW(prefixed(path_ + '\\' + name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return {};
        std::string data(1 << 16, '\0');
        DWORD got = 0;
        ::ReadFile(h, data.data(), DWORD(data.size()), &got, nullptr);
        ::CloseHandle(h);
        data.resize(got);
        return data;
    }

    // the names of the files in the folder
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAW found;
        HANDLE search = ::FindFirstFileW(prefixed(path_ + "\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(narrow(found.cFileName));
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
        return names;
    }

private:
    // an absolute name with backslashes in its \\?\ form
    static std::wstring prefixed(const std::string& utf8)
    {
        std::wstring name(std::size_t(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0)),
                          L'\0');
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), name.data(), int(name.size()));
        return L"\\\\?\\" + name;
    }
    static std::string narrow(const wchar_t* utf16)
    {
        std::string name(std::size_t(::WideCharToMultiByte(CP_UTF8, 0, utf16, -1, nullptr, 0, nullptr, nullptr)), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, utf16, -1, name.data(), int(name.size()), nullptr, nullptr);
        name.pop_back();  // the terminator
        return name;
    }

    std::string path_;
    std::vector<std::string> made_, files_;
};
