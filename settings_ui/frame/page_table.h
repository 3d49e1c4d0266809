// The twenty settings pages, and what the frame knows of each.
#pragma once

#include "foundation/memory/owned.h"

#include <array>

class CSettingsPage;
struct PageSite;

// A page's place in the table, which is also the order of saving.
enum PagePosition : uint32_t
{
    kPaperPage,
    kCustomFormsPage,
    kGeneralPage,
    kCompressionPage,
    kGraphicsPage,
    kFontsPage,
    kWatermarksPage,
    kOverlaysPage,
    kSecurityPage,
    kLinksPage,
    kBookmarksPage,
    kFileAppendPage,
    kHeadersFootersPage,
    kDocumentInfoPage,
    kSavePage,
    kEmailPage,
    kProfilesPage,
    kOptimizationPage,
    kLanguagesPage,
    kSimpleGeneralPage,
    kSettingsPageCount,
};

enum class PdfA : bool
{
    Free,
    Restricted,
};

struct SettingsPageInfo
{
    const wchar_t* listName; // also its name in "PagesLayout"
    const wchar_t* caption;
    int pageIndex; // the cell of its icon
    int dialogId;
    const wchar_t* helpTopic;
    uint32_t maskBit;
    PdfA pdfA;
    Owned<CSettingsPage> (*create)(const PageSite& site);

    bool HasPdfARestrictions() const { return pdfA == PdfA::Restricted; }
};

extern const std::array<SettingsPageInfo, kSettingsPageCount> kPageTable;
