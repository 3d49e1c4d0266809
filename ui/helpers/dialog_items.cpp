#include "ui/helpers/dialog_items.h"

#include "foundation/text/conversion.h"
#include "ui/helpers/texts.h"
#include "ui/window/window.h"

CStrBufW GetDlgItemTextString(HWND dialog, int id)
{
    return CWindow(dialog).Item(id).Text();
}

CStrBufW GetDlgItemTextTrimmedW(HWND dialog, int id)
{
    return CStrBufW(Trimmed(GetDlgItemTextString(dialog, id)));
}

CStrBufA GetDlgItemTextTrimmedA(HWND dialog, int id)
{
    return StrBufWideToAnsi(GetDlgItemTextTrimmedW(dialog, id));
}

void CheckRadioInRange(HWND dialog, int firstId, int lastId, int checkedId)
{
    for (int id = firstId; id <= lastId; ++id)
        CWindow(dialog).Item(id).SetChecked(id == checkedId);
}

bool ForwardCommandToNestedDialog(const Message& message)
{
    constexpr std::wstring_view kDialogClass = L"#32770";

    const CWindow control = message.Control();
    if (message.id != WM_COMMAND || !control.HasFocus() || !IsChild(message.window, control))
        return false;
    for (CWindow window = control; window != message.window; window = window.Parent())
    {
        if (window.IsOfClass(kDialogClass))
        {
            window.Send(WM_COMMAND, message.wParam, message.lParam);
            return true;
        }
    }
    return false;
}
