// Names longer than the Windows API's old limit: the \\?\ form they take,
// and a map saved and loaded under a folder of more than 300 characters.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <vector>

#include "deepfolder.h"
#include "faults.h"
#include "longpath.h"
#include "utf16.h"

namespace {

std::wstring currentfolder()
{
    std::wstring cwd(::GetCurrentDirectoryW(0, nullptr), L'\0');
    cwd.resize(::GetCurrentDirectoryW(DWORD(cwd.size()), cwd.data()));
    if (cwd.back() != L'\\')
        cwd += L'\\';
    return cwd;
}

TEST(Win32LongPaths, LongNamesTakeThePrefixAbsoluteWithBackslashes)
{
    const std::wstring deep = std::wstring(60, L'a') + L'\\' + std::wstring(60, L'b') + L'\\' + std::wstring(60, L'c') +
                              L'\\' + std::wstring(60, L'd') + L'\\' + std::wstring(60, L'e') + L"\\town.ds1";
    std::wstring forward = deep;
    for (wchar_t& c : forward)
        if (c == L'\\')
            c = L'/';
    // 250 characters: short, but a save's temporary file beside it is not
    const std::wstring nearlimit = L"C:\\" + std::wstring(243, L'n') + L".ds1";
    const struct {
        const char* what;
        std::wstring name, api;
    } cases[] = {
        {"a short name", L"C:\\maps\\town.ds1", L"C:\\maps\\town.ds1"},
        {"a short relative name", L"town.ds1", L"town.ds1"},
        {"an empty name", L"", L""},
        {"a long name", L"C:\\" + deep, L"\\\\?\\C:\\" + deep},
        {"forward slashes", L"C:/" + forward, L"\\\\?\\C:\\" + deep},
        {"dots", L"C:\\" + deep.substr(0, 61) + L"x\\..\\.\\" + deep.substr(61), L"\\\\?\\C:\\" + deep},
        {"a relative name", deep, L"\\\\?\\" + currentfolder() + deep},
        {"a share", L"\\\\server\\share\\" + deep, L"\\\\?\\UNC\\server\\share\\" + deep},
        {"a prefixed name", L"\\\\?\\C:\\" + deep, L"\\\\?\\C:\\" + deep},
        {"a name near the limit", nearlimit, L"\\\\?\\" + nearlimit},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(longpath(c.name) == c.api) << c.what;
}

TEST(Win32LongPaths, AMapSavesAndLoadsUnderAFolderOfMoreThan300Characters)
{
    tempdir dir;
    deepfolder deep(dir);
    ASSERT_GT(deep.path().size(), 300u);

    ds1builder b;
    b.names = {"floor", "wall"};
    b.endpart = bytes(64, 0x5a);
    const bytes original = b.build();
    writefile(dir / "short.ds1", original);

    // saved as a new file, loaded, saved over itself, loaded again
    const std::string target = deep / "town.ds1";
    writeds1(*readds1(dir / "short.ds1"), target);
    writeds1(*readds1(target), target);
    EXPECT_TRUE(deep.contents("town.ds1") == std::string(original.begin(), original.end()));
    EXPECT_TRUE(readds1(target)->endpart == b.endpart);

    // the exports write there too, and no temporary file is left behind
    exportraw(*readds1(target), deep / "end.raw");
    exportfiltered(*readds1(target), deep / "end.txt");
    EXPECT_EQ(deep.contents("end.raw"), std::string(64, 'Z'));
    EXPECT_FALSE(deep.contents("end.txt").empty());
    std::vector<std::string> files = deep.files();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"end.raw", "end.txt", "town.ds1"}));
}

}  // namespace
