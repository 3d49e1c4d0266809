/*
 * Holds one constant row for each settings page, joining its names, icon, dialog, help topic, mask
 * bit and factory function. Other code finds a row by its PagePosition or searches the rows by
 * list name.
 */
#include "settings_ui/frame/page_table.h"

#include "resources/frame/page_ids.h"
#include "settings_ui/pages/factories.h"

// Rows must stand in the order of PagePosition, because the enumerator is the index. The icon cell
// and mask bit do not follow that order: the file append page is at position 11 but has icon 19
// and bit 0x40000, and Headers/Footers at 12 has icon 11. List names and bits are matched against
// registry values, so changing one alters what stored layouts mean. The last row shares its list
// name with General, which must come first to be found by name; its bit of 0 means that no mask
// hides it.
constinit const std::array<SettingsPageInfo, kSettingsPageCount> kPageTable = {{
    {L"Paper", L"Paper Setting", 0, IDD_PAPER, L"set_paper.htm", 0x1, PdfA::Free, CreatePaperPage},
    {L"Custom Forms", L"Custom Forms", 1, IDD_CUSTOM_FORMS, L"customforms.htm", 0x2, PdfA::Free, CreateCustomFormsPage},
    {L"General", L"General Settings", 2, IDD_GENERAL, L"advanced.htm", 0x4, PdfA::Free, CreateGeneralPage},
    {L"Compression", L"Compression Setting", 3, IDD_COMPRESSION, L"compression.htm", 0x8, PdfA::Restricted,
     CreateCompressionPage},
    {L"Graphics", L"Graphics Setting", 4, IDD_GRAPHICS, L"graphics.htm", 0x10, PdfA::Free, CreateGraphicsPage},
    {L"Fonts", L"Font Embedding Options", 5, IDD_FONTS, L"fonts.htm", 0x20, PdfA::Restricted, CreateFontsPage},
    {L"Watermarks", L"Watermarks", 6, IDD_WATERMARKS, L"watermarks.htm", 0x40, PdfA::Free, CreateWatermarksPage},
    {L"Overlays", L"Overlay Settings", 7, IDD_OVERLAYS, L"overlay.htm", 0x8000, PdfA::Restricted, CreateOverlaysPage},
    {L"Security", L"Document Security", 8, IDD_SECURITY, L"set_secure.htm", 0x80, PdfA::Restricted, CreateSecurityPage},
    {L"Links", L"Links", 9, IDD_LINKS, L"links1.htm", 0x100, PdfA::Free, CreateLinksPage},
    {L"Bookmarks", L"Bookmarks", 10, IDD_BOOKMARKS, L"bookmarks.htm", 0x200, PdfA::Free, CreateBookmarksPage},
    {L"Default file append", L"Default file insert/append", 19, IDD_FILE_APPEND, L"documentinfo.htm", 0x40000,
     PdfA::Restricted, CreateFileAppendPage},
    {L"Headers/Footers", L"Headers And Footers", 11, IDD_HEADERS_FOOTERS, L"set_finish.htm", 0x20000, PdfA::Free,
     CreateHeadersFootersPage},
    {L"Document Info", L"Document Info", 12, IDD_DOCUMENT_INFO, L"documentinfo.htm", 0x400, PdfA::Restricted,
     CreateDocumentInfoPage},
    {L"Save", L"Save", 13, IDD_SAVE, L"set_save.htm", 0x800, PdfA::Free, CreateSavePage},
    {L"e-Mail", L"e-Mail", 14, IDD_EMAIL, L"set_finish.htm", 0x1000, PdfA::Free, CreateEmailPage},
    {L"Profiles", L"Settings Profiles", 15, IDD_PROFILES, L"profiles.htm", 0x2000, PdfA::Free, CreateProfilesPage},
    {L"Optimization", L"Optimization Settings", 16, IDD_OPTIMIZATION, L"optimization.htm", 0x4000, PdfA::Free,
     CreateOptimizationPage},
    {L"Languages", L"Languages", 17, IDD_LANGUAGES, L"languages.htm", 0x10000, PdfA::Free, CreateLanguagesPage},
    {L"General", L"General Settings", 2, IDD_SIMPLE_GENERAL, L"simplemode.htm", 0, PdfA::Free, CreateSimpleGeneralPage},
}};
