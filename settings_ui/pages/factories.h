// How the frame makes each settings page. All answer null when memory is out.
#pragma once

#include "settings_ui/page/settings_page.h"

Owned<CSettingsPage> CreatePaperPage(const PageSite& site);
Owned<CSettingsPage> CreateCustomFormsPage(const PageSite& site);
Owned<CSettingsPage> CreateGeneralPage(const PageSite& site);
Owned<CSettingsPage> CreateCompressionPage(const PageSite& site);
Owned<CSettingsPage> CreateGraphicsPage(const PageSite& site);
Owned<CSettingsPage> CreateFontsPage(const PageSite& site);
Owned<CSettingsPage> CreateWatermarksPage(const PageSite& site);
Owned<CSettingsPage> CreateOverlaysPage(const PageSite& site);
Owned<CSettingsPage> CreateSecurityPage(const PageSite& site);
Owned<CSettingsPage> CreateLinksPage(const PageSite& site);
Owned<CSettingsPage> CreateBookmarksPage(const PageSite& site);
Owned<CSettingsPage> CreateFileAppendPage(const PageSite& site);
Owned<CSettingsPage> CreateHeadersFootersPage(const PageSite& site);
Owned<CSettingsPage> CreateDocumentInfoPage(const PageSite& site);
Owned<CSettingsPage> CreateSavePage(const PageSite& site);
Owned<CSettingsPage> CreateEmailPage(const PageSite& site);
Owned<CSettingsPage> CreateProfilesPage(const PageSite& site);
Owned<CSettingsPage> CreateOptimizationPage(const PageSite& site);
Owned<CSettingsPage> CreateLanguagesPage(const PageSite& site);
Owned<CSettingsPage> CreateSimpleGeneralPage(const PageSite& site);
