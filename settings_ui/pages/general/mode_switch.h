// The check box "Use Advanced Settings", with which each of the two General pages hands over to the other.
#pragma once

#include "resources/general/ids.h"
#include "settings_ui/frame/messages.h"
#include "settings_ui/page/settings_page.h"

// After a click on the box. True when the mode changed; the box is then put back for the page's next turn.
inline bool FollowModeSwitch(const CSettingsPage& page)
{
    const CWindow box = page.Item(IDC_GENERAL_ADVANCED);
    const bool wantsAdvanced = box.IsChecked();
    uint32_t& advancedMode = page.Object().devmode.privatePart.advancedMode;
    if (wantsAdvanced == (advancedMode != 0))
        return false;

    advancedMode = wantsAdvanced;
    box.SetChecked(!wantsAdvanced);
    page.Parent().Send(kModeChangedMessage, 0, wantsAdvanced);
    return true;
}
