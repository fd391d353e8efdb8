/*
 * A check box that keeps no copy of its state: BS_AUTOCHECKBOX lets Windows flip the mark on a
 * click, and Checked asks the window each time.
 */
#include "tcheckbox.h"

#include "win32controls.h"

TCheckBox::TCheckBox(TForm& parent)
{
    attach(parent, impl_, L"BUTTON", BS_AUTOCHECKBOX);
}

std::string TCheckBox::Caption() const
{
    return windowtext(impl_->hwnd);
}

void TCheckBox::Caption(const std::string& caption)
{
    ::SetWindowTextW(impl_->hwnd, wide(caption).c_str());
}

bool TCheckBox::Checked() const
{
    return ::SendMessageW(impl_->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::Checked(bool checked)
{
    ::SendMessageW(impl_->hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}
