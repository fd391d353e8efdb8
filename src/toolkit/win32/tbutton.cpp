/*
 * A push button whose clicks arrive at the form as WM_COMMAND; the form finds the control's impl
 * and runs its command, which calls OnClick.
 */
#include "tbutton.h"

#include "tapplication.h"
#include "win32controls.h"

TButton::TButton(TForm& parent)
{
    attach(parent, impl_, L"BUTTON", BS_PUSHBUTTON);
    // the form runs it through Application.Handle
    impl_->command = [this](int code) {
        if (code == BN_CLICKED && OnClick)
            OnClick();
    };
}

std::string TButton::Caption() const
{
    return windowtext(impl_->hwnd);
}

void TButton::Caption(const std::string& caption)
{
    ::SetWindowTextW(impl_->hwnd, wide(caption).c_str());
}
