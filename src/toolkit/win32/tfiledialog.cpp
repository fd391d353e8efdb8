/*
 * Shows the system's open or save dialog, as save_ decides, with the object's properties copied
 * into the dialog's structure. The chosen path comes back in FileName.
 */
#include "tfiledialog.h"

#include <windows.h>
#include <commdlg.h>

#include <vector>

#include "win32controls.h"

namespace {

// "name|pattern|name|pattern" as the dialog's "name\0pattern\0...\0\0".
std::wstring filterlist(const std::string& filter)
{
    std::wstring list = wide(filter);
    for (wchar_t& c : list)
        if (c == L'|')
            c = L'\0';
    // With these two zeros, "Text|*.txt" ends in the empty string that tells the dialog the list
    // is over.
    list.push_back(L'\0');
    list.push_back(L'\0');
    return list;
}

}  // namespace

bool TFileDialog::Execute()
{
    // room for the longest path the dialog gives, with FileName pre-filled
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring current = wide(FileName);
    // A longer name is cut to 32767 units, which keeps the terminating zero.
    current.copy(file.data(), file.size() - 1);
    // These strings must outlive the call, because ofn only points into them.
    const std::wstring filter = filterlist(Filter);
    const std::wstring title = wide(Title);
    const std::wstring defext = wide(DefaultExt);

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = ownerwindow();
    ofn.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = DWORD(file.size());
    ofn.lpstrTitle = Title.empty() ? nullptr : title.c_str();
    ofn.lpstrDefExt = DefaultExt.empty() ? nullptr : defext.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    if (OverwritePrompt)
        ofn.Flags |= OFN_OVERWRITEPROMPT;
    if (PathMustExist)
        ofn.Flags |= OFN_PATHMUSTEXIST;
    if (FileMustExist)
        ofn.Flags |= OFN_FILEMUSTEXIST;

    const BOOL ok = save_ ? ::GetSaveFileNameW(&ofn) : ::GetOpenFileNameW(&ofn);
    // Cancelling and a failed dialog both end here, with FileName unchanged.
    if (!ok)
        return false;
    FileName = utf8of(file.data());
    return true;
}
