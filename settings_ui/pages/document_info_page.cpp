#include "settings_ui/pages/factories.h"

// Not built yet, and so not listed.
Owned<CSettingsPage> CreateDocumentInfoPage(const PageSite&)
{
    return nullptr;
}
