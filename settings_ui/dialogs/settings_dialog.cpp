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
        BoundControls().FillLists(m_language);
        BoundControls().Load();
        FinishFirstLoad();
        return TRUE;
    }
    if (message.IsCommand(IDCANCEL))
    {
        EndDialog(IDCANCEL);
        return 0;
    }
    if (message.IsCommand(IDOK))
    {
        if (OnOk())
        {
            BoundControls().Save();
            EndDialog(IDOK);
        }
        return 0;
    }
    if (IsEditLosingFocus(message))
    {
        BoundControls().ValidateNumber(message.CommandId());
        ValidateNumericField(*this, GetNumericFields(), message.CommandId());
        return 0;
    }
    if (!IsLoading() && BoundControls().OnChange(message))
    {
        OnBoundControlChanged(message.CommandId());
        return 0;
    }
    if (const MessageResult result = ForwardUpDownStep(message))
        return result;
    return ReflectNotifications(message);
}
