#include "settings_ui/dialogs/settings_dialog.h"

#include "ui/helpers/message_box.h"

int CSettingsDialog::ShowMessage(const wchar_t* text, UINT flags) const
{
    return ShowProductMessageBox(Handle(), text, flags, m_language);
}

MessageResult CSettingsDialog::ProcessWindowMessage(const Message& message)
{
    if (message.id == WM_INITDIALOG)
    {
        TranslateWindow(m_language, Handle());
        CenterWindow();
        OnInitDialog();
        FinishFirstLoad();
        return TRUE;
    }
    if (message.IsCommand(IDOK) || message.IsCommand(IDCANCEL))
    {
        if (message.IsCommand(IDCANCEL) || OnOk())
            EndDialog(message.CommandId());
        return 0;
    }
    if (IsEditLosingFocus(message))
    {
        ValidateNumericField(*this, GetNumericFields(), message.CommandId());
        return 0;
    }
    if (const MessageResult result = ForwardUpDownStep(message))
        return result;
    return ReflectNotifications(message);
}
