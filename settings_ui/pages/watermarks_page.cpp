#include "settings_ui/pages/factories.h"

// Not built yet, and so not listed.
Owned<CSettingsPage> CreateWatermarksPage(const PageSite&)
{
    return nullptr;
}
