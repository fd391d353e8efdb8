#include "tinputdialog.h"

#include <algorithm>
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
        dword(0);  // extended style
        words_.push_back(WORD(items));
        coordinates(0, 0, width, height);
        words_.push_back(0);  // no menu
        words_.push_back(0);  // the dialog's own class
        text(caption);
        words_.push_back(8);  // the font's points (DS_SETFONT)
        text(L"MS Shell Dlg");
    }

    // An item of a predefined class (0x80 button, 0x81 edit, 0x82 static,
    // 0x85 combo box).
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
        words_.push_back(0);  // no creation data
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

    std::vector<WORD> words_;  // a vector's memory is aligned for a DWORD
};

// The dialog's fields, and their texts as it showed them.
struct dialogstate {
    TInputDialog& d;
    std::vector<std::string> shown;
};

dialogstate* dialogof(HWND dlg)
{
    return reinterpret_cast<dialogstate*>(::GetWindowLongPtrW(dlg, DWLP_USER));
}

// A box of lines: Enter makes a new line (ES_WANTRETURN), Ctrl+Enter is OK.
// Its own procedure, kept in a property, does the rest.
constexpr const wchar_t* editprocprop = L"ds1.editproc";

LRESULT CALLBACK linesproc(HWND edit, UINT msg, WPARAM wparam, LPARAM lparam)
{
    const auto own = reinterpret_cast<WNDPROC>(::GetPropW(edit, editprocprop));
    const bool ctrlenter = wparam == VK_RETURN && ::GetKeyState(VK_CONTROL) < 0;
    if (msg == WM_KEYDOWN && ctrlenter) {
        HWND dlg = ::GetParent(edit);
        ::PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(::GetDlgItem(dlg, IDOK)));
        return 0;
    }
    if (msg == WM_CHAR && wparam == L'\n' && ::GetKeyState(VK_CONTROL) < 0)
        return 0;  // Ctrl+Enter's line feed
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrW(edit, GWLP_WNDPROC, LONG_PTR(own));
        ::RemovePropW(edit, editprocprop);
    }
    return ::CallWindowProcW(own, edit, msg, wparam, lparam);
}

// The text of a Lines field with the edit control's line ends, and back.
std::wstring withcrlf(const std::string& utf8)
{
    std::wstring text;
    for (const wchar_t c : wide(utf8)) {
        if (c == L'\n' && (text.empty() || text.back() != L'\r'))
            text += L'\r';
        text += c;
    }
    return text;
}

std::string withlf(const std::string& text)
{
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lines += text[i];
    return lines;
}

// The value of field i as the dialog holds it.
std::string valueof(HWND dlg, const TInputField& field, int i)
{
    HWND control = ::GetDlgItem(dlg, firstfield + i);
    switch (field.Kind) {
    case TInputField::Lines:
        return withlf(windowtext(control));
    case TInputField::Choice: {
        const LRESULT k = ::SendMessageW(control, CB_GETCURSEL, 0, 0);
        return k >= 0 && std::size_t(k) < field.Choices.size() ? field.Choices[std::size_t(k)] : std::string();
    }
    default:
        return windowtext(control);
    }
}

INT_PTR CALLBACK dialogproc(HWND dlg, UINT msg, WPARAM wparam, LPARAM lparam)
{
    switch (msg) {
    case WM_INITDIALOG: {
        ::SetWindowLongPtrW(dlg, DWLP_USER, lparam);
        dialogstate& state = *reinterpret_cast<dialogstate*>(lparam);
        const TInputDialog& d = state.d;
        for (std::size_t i = 0; i < d.Fields.size(); ++i) {
            const TInputField& field = d.Fields[i];
            const std::string value = i < d.Values.size() ? d.Values[i] : std::string();
            HWND control = ::GetDlgItem(dlg, firstfield + int(i));
            switch (field.Kind) {
            case TInputField::Line:
                ::SetWindowTextW(control, wide(value).c_str());
                break;
            case TInputField::Lines:
                ::SetWindowTextW(control, withcrlf(value).c_str());
                ::SetPropW(control, editprocprop, HANDLE(::GetWindowLongPtrW(control, GWLP_WNDPROC)));
                ::SetWindowLongPtrW(control, GWLP_WNDPROC, LONG_PTR(linesproc));
                break;
            case TInputField::Choice: {
                for (const std::string& choice : field.Choices)
                    ::SendMessageW(control, CB_ADDSTRING, 0, LPARAM(wide(choice).c_str()));
                const auto chosen = std::find(field.Choices.begin(), field.Choices.end(), value);
                ::SendMessageW(control, CB_SETCURSEL,
                               WPARAM(chosen == field.Choices.end() ? 0 : chosen - field.Choices.begin()), 0);
                break;
            }
            }
            state.shown.push_back(valueof(dlg, field, int(i)));
        }
        // the first field focused, its text selected
        if (HWND first = ::GetDlgItem(dlg, firstfield)) {
            ::SetFocus(first);
            if (!d.Fields.empty() && d.Fields.front().Kind != TInputField::Choice)
                ::SendMessageW(first, EM_SETSEL, 0, -1);
            return FALSE;
        }
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK) {
            dialogstate& state = *dialogof(dlg);
            TInputDialog& d = state.d;
            // a text field left as it was shown gives back what it was given
            std::vector<std::string> values;
            for (std::size_t i = 0; i < d.Fields.size(); ++i) {
                values.push_back(valueof(dlg, d.Fields[i], int(i)));
                if (d.Fields[i].Kind != TInputField::Choice && values.back() == state.shown[i] && i < d.Values.size())
                    values.back() = d.Values[i];
            }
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
    // in dialog units: a label and a field a row, the buttons under them; a
    // box of lines is taller and wider, a choice's height holds its list.
    // The labels' column is as wide as the longest label needs, at four
    // units a character (the font's average width) and a little more.
    constexpr short margin = 7, rowheight = 18, linesheight = 80, buttonwidth = 50;
    short labelwidth = 50;
    bool lines = false;
    for (const TInputField& f : Fields) {
        lines = lines || f.Kind == TInputField::Lines;
        labelwidth = short(std::clamp<std::size_t>(4 * wide(f.Label).size() + 4, std::size_t(labelwidth), 200));
    }
    const short fieldwidth = lines ? 150 : 90;
    const short width = margin + labelwidth + 4 + fieldwidth + margin;
    short y = margin;
    dialogtemplate t;
    std::vector<std::pair<short, short>> rows;  // each field's top and height
    for (const TInputField& f : Fields) {
        const short height = f.Kind == TInputField::Lines ? linesheight : 12;
        rows.emplace_back(y, height);
        y = short(y + height + rowheight - 12);
    }
    const short buttons = short(y + 4);
    t.header(DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 2 * int(Fields.size()) + 2,
             width, short(buttons + 14 + margin), wide(Caption));
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        const auto [top, height] = rows[i];
        const short x = margin + labelwidth + 4;
        const int id = firstfield + int(i);
        t.item(0x82, SS_LEFT | SS_NOPREFIX, margin, short(top + 2), labelwidth, 8, 0xFFFF, wide(Fields[i].Label));
        switch (Fields[i].Kind) {
        case TInputField::Line:
            t.item(0x81, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, x, top, fieldwidth, height, id, L"");
            break;
        case TInputField::Lines:
            t.item(0x81,
                   WS_BORDER | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL |
                       ES_AUTOHSCROLL,
                   x, top, fieldwidth, height, id, L"");
            break;
        case TInputField::Choice:
            // the height of the box with its list dropped down
            t.item(0x85, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, x, top, fieldwidth,
                   short(12 + 10 * std::min<std::size_t>(Fields[i].Choices.size(), 8)), id, L"");
            break;
        }
    }
    t.item(0x80, BS_DEFPUSHBUTTON | WS_TABSTOP, short(width - margin - 2 * buttonwidth - 4), buttons, buttonwidth, 14,
           IDOK, L"OK");
    t.item(0x80, BS_PUSHBUTTON | WS_TABSTOP, short(width - margin - buttonwidth), buttons, buttonwidth, 14, IDCANCEL,
           L"Cancel");
    dialogstate state{*this, {}};
    const INT_PTR result =
        ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), t.get(), ownerwindow(), dialogproc, LPARAM(&state));
    if (result == -1)
        throw lasterror();
    return result == IDOK;
}
