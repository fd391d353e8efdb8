#include "tlistbox.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>

#include "tapplication.h"
#include "win32controls.h"

namespace {

// What the list's window keeps: the text last given for an item (the list
// view holds on to it until it asks again), and whether the program sets
// the item chosen.
struct listwindow {
    std::wstring text;
    bool setting = false;
};

listwindow& windowof(const TControl::impl& impl)
{
    return *static_cast<listwindow*>(impl.window.get());
}

// The one column as wide as the list.
void fitcolumn(HWND list)
{
    RECT r;
    ::GetClientRect(list, &r);
    ::SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, r.right);
}

}  // namespace

TListBox::TListBox(TForm& parent)
{
    create(parent);
}

void TListBox::create(TForm& parent)
{
    usecommoncontrols();
    // a report of one column without its header, its items given when
    // shown and drawn by the list: a square of the item's colour, its text
    HWND h = attach(parent, impl_, WC_LISTVIEWW,
                    LVS_REPORT | LVS_OWNERDATA | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
                        LVS_SHOWSELALWAYS | WS_VSCROLL,
                    WS_EX_CLIENTEDGE);
    impl_->window = std::make_shared<listwindow>();
    ::SendMessageW(h, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 100;
    ::SendMessageW(h, LVM_INSERTCOLUMNW, 0, LPARAM(&column));
    impl_->notify = [this](NMHDR* header) -> LRESULT {
        listwindow& w = windowof(*impl_);
        switch (header->code) {
        case LVN_GETDISPINFOW: {
            auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
            if ((info->item.mask & LVIF_TEXT) && info->item.iItem >= 0 && info->item.iItem < count_ && OnItemText) {
                w.text = wide(OnItemText(info->item.iItem));
                info->item.pszText = w.text.data();
            }
            return 0;
        }
        case LVN_ITEMCHANGED: {
            const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
            if (!w.setting && (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
                Application.Handle(OnClick);
            return 0;
        }
        case NM_CLICK: {
            // a click on the item already chosen chooses it again
            const auto* click = reinterpret_cast<NMITEMACTIVATE*>(header);
            if (click->iItem >= 0 && click->iItem == ItemIndex())
                Application.Handle(OnClick);
            return 0;
        }
        default:
            return 0;
        }
    };
    impl_->measure = [this](MEASUREITEMSTRUCT* item) {
        // a line of the form's font, and some room
        HDC dc = ::GetDC(impl_->hwnd);
        HGDIOBJ old = ::SelectObject(dc, HFONT(::SendMessageW(impl_->hwnd, WM_GETFONT, 0, 0)));
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc, &tm);
        ::SelectObject(dc, old);
        ::ReleaseDC(impl_->hwnd, dc);
        item->itemHeight = UINT(tm.tmHeight + tm.tmHeight / 2);
    };
    impl_->drawitem = [this](DRAWITEMSTRUCT* item) {
        const int i = int(item->itemID);
        if (i < 0 || i >= count_)
            return;
        HDC dc = item->hDC;
        RECT r = item->rcItem;
        const bool chosen = item->itemState & ODS_SELECTED;
        ::FillRect(dc, &r, ::GetSysColorBrush(chosen ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        // the square of the item's colour, framed
        const int side = r.bottom - r.top - 4;
        RECT square{r.left + 2, r.top + 2, r.left + 2 + side, r.top + 2 + side};
        const std::uint32_t c = OnItemColour ? OnItemColour(i) : 0;
        HBRUSH brush = ::CreateSolidBrush(RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
        ::FillRect(dc, &square, brush);
        ::DeleteObject(brush);
        ::FrameRect(dc, &square, ::GetSysColorBrush(COLOR_WINDOWTEXT));
        const std::wstring text = wide(OnItemText ? OnItemText(i) : std::string());
        RECT textrect{square.right + 6, r.top, r.right, r.bottom};
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, ::GetSysColor(chosen ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        ::DrawTextW(dc, text.c_str(), int(text.size()), &textrect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (item->itemState & ODS_FOCUS)
            ::DrawFocusRect(dc, &r);
    };
    impl_->rescale = [this](int) { fitcolumn(impl_->hwnd); };
    // the items' height, now that the form hears of it
    ::SendMessageW(h, WM_SETFONT, ::SendMessageW(h, WM_GETFONT, 0, 0), TRUE);
}

void TListBox::recount()
{
    if (!impl_ || !impl_->hwnd)
        return;
    HWND h = impl_->hwnd;
    listwindow& w = windowof(*impl_);
    const int chosen = ItemIndex();
    w.setting = true;
    // every item asked for anew, the scroll position kept
    ::SendMessageW(h, LVM_SETITEMCOUNT, WPARAM(count_), LVSICF_NOSCROLL);
    if (chosen >= count_)
        ItemIndex(-1);
    ::InvalidateRect(h, nullptr, TRUE);
    fitcolumn(h);
    w.setting = false;
}

int TListBox::ItemIndex() const
{
    return impl_ && impl_->hwnd ? int(::SendMessageW(impl_->hwnd, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)) : -1;
}

void TListBox::ItemIndex(int index)
{
    if (!impl_ || !impl_->hwnd)
        return;
    listwindow& w = windowof(*impl_);
    const bool setting = w.setting;
    w.setting = true;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = 0;
    ::SendMessageW(impl_->hwnd, LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&item));
    if (index >= 0 && index < count_) {
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageW(impl_->hwnd, LVM_SETITEMSTATE, WPARAM(index), LPARAM(&item));
    }
    w.setting = setting;
}
