#include "settings_ui/pages/factories.h"

// Not built yet, and so not listed.
Owned<CSettingsPage> CreateGraphicsPage(const PageSite&)
{
    return nullptr;
}
