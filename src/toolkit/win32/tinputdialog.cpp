#include "tinputdialog.h"

#include <cstdint>

#include "lasterror.h"
#include "win32controls.h"

namespace {

// The fields' control ids: the first, then one up each.
constexpr int firstfield = 100;

// A dialog template built in memory: the dialog's header, then its items,
// each on a four-byte boundary, in words as DialogBoxIndirect reads them.
class dialogtemplate {
public:
    void header(DWORD style, int items, short width, short height, const std::wstring& caption)
    {
        dword(style);
        dword(0);   // extended style
        words_.push_back(WORD(items));
        coordinates(0, 0, width, height);
        words_.push_back(0);   // no menu
        words_.push_back(0);   // the dialog's own class
        text(caption);
        words_.push_back(8);   // the font's points (DS_SETFONT)
        text(L"MS Shell Dlg");
    }

    // An item of a predefined class (0x80 button, 0x81 edit, 0x82 static).
    void item(WORD windowclass, DWORD style, short x, short y, short width, short height, int id,
              const std::wstring& title)
    {
        if (words_.size() % 2)
            words_.push_back(0);
        dword(WS_CHILD | WS_VISIBLE | style);
        dword(0);
        coordinates(x, y, width, height);
        words_.push_back(WORD(id));
        words_.push_back(0xFFFF);
        words_.push_back(windowclass);
        text(title);
        words_.push_back(0);   // no creation data
    }

    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void dword(DWORD v)
    {
        words_.push_back(LOWORD(v));
        words_.push_back(HIWORD(v));
    }
    void coordinates(short x, short y, short width, short height)
    {
        for (short v : {x, y, width, height})
            words_.push_back(WORD(v));
    }
    void text(const std::wstring& s)
    {
        words_.insert(words_.end(), s.begin(), s.end());
        words_.push_back(0);
    }

    std::vector<WORD> words_;   // a vector's memory is aligned for a DWORD
};

TInputDialog* dialogof(HWND dlg)
{
    return reinterpret_cast<TInputDialog*>(::GetWindowLongPtrW(dlg, DWLP_USER));
}

INT_PTR CALLBACK dialogproc(HWND dlg, UINT msg, WPARAM wparam, LPARAM lparam)
{
    switch (msg) {
    case WM_INITDIALOG: {
        ::SetWindowLongPtrW(dlg, DWLP_USER, lparam);
        const TInputDialog& d = *reinterpret_cast<TInputDialog*>(lparam);
        for (std::size_t i = 0; i < d.Labels.size() && i < d.Values.size(); ++i)
            ::SetDlgItemTextW(dlg, firstfield + int(i), wide(d.Values[i]).c_str());
        // the first field focused, its text selected
        if (HWND first = ::GetDlgItem(dlg, firstfield)) {
            ::SetFocus(first);
            ::SendMessageW(first, EM_SETSEL, 0, -1);
            return FALSE;
        }
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK) {
            TInputDialog& d = *dialogof(dlg);
            std::vector<std::string> values;
            for (std::size_t i = 0; i < d.Labels.size(); ++i)
                values.push_back(windowtext(::GetDlgItem(dlg, firstfield + int(i))));
            bool passed = false;
            guarded([&] {
                if (d.OnCheck)
                    d.OnCheck(values);
                passed = true;
            });
            if (passed) {
                d.Values = std::move(values);
                ::EndDialog(dlg, IDOK);
            }
            return TRUE;
        }
        if (LOWORD(wparam) == IDCANCEL) {
            ::EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

}  // namespace

bool TInputDialog::Execute()
{
    // in dialog units: a label and a field a row, the buttons under them
    constexpr short margin = 7, labelwidth = 40, fieldwidth = 90, rowheight = 18, buttonwidth = 50;
    const int rows = int(Labels.size());
    const short width = margin + labelwidth + 4 + fieldwidth + margin;
    const short buttons = short(margin + rows * rowheight + 4);
    dialogtemplate t;
    t.header(DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 2 * rows + 2, width,
             short(buttons + 14 + margin), wide(Caption));
    for (int i = 0; i < rows; ++i) {
        const short y = short(margin + i * rowheight);
        t.item(0x82, SS_LEFT | SS_NOPREFIX, margin, short(y + 2), labelwidth, 8, 0xFFFF, wide(Labels[std::size_t(i)]));
        t.item(0x81, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, margin + labelwidth + 4, y, fieldwidth, 12,
               firstfield + i, L"");
    }
    t.item(0x80, BS_DEFPUSHBUTTON | WS_TABSTOP, short(width - margin - 2 * buttonwidth - 4), buttons, buttonwidth,
           14, IDOK, L"OK");
    t.item(0x80, BS_PUSHBUTTON | WS_TABSTOP, short(width - margin - buttonwidth), buttons, buttonwidth, 14,
           IDCANCEL, L"Cancel");
    const INT_PTR result = ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), t.get(), ::GetActiveWindow(),
                                                     dialogproc, LPARAM(this));
    if (result == -1)
        throw lasterror();
    return result == IDOK;
}
