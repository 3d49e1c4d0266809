// Asks for the name and the comment of a profile, be it a new one or one of the list.
#pragma once

#include "driver/settings/profiles.h"
#include "settings_ui/dialogs/settings_dialog.h"

class CAddProfileDialog : public CSettingsDialog
{
public:
    static constexpr int32_t kNewProfile = -1;

    CAddProfileDialog(const CUiLanguage* language, const ProfileList& profiles, int32_t editIndex = kNewProfile);

    // After OK. If another profile has this name, the user has agreed to overwrite it.
    CStrBufW& Name() { return m_name; }
    CStrBufW& Comment() { return m_comment; }

private:
    void OnInitDialog() override;
    bool OnOk() override;
    bool AcceptName() const;

    const ProfileList& m_profiles;
    int32_t m_editIndex;
    CStrBufW m_name;
    CStrBufW m_comment;
};
