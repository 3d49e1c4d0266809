/*
 * Runs the settings tab, from building its pages to handing the result to the caller. Page objects
 * are all made when the dialog starts, but a page gets its window only when it is first selected;
 * saving, reloading and translating then work on the pages that have one. A selection in the list
 * comes back as a message to SelectPage, which swaps the visible page and updates the caption bar.
 * Mode changes, customizing and language changes all end in ShowPages, which refills the list and
 * selects a page again. Init must run first, as it prepares the language that the title and texts
 * need.
 */
#include "settings_ui/frame/settings_sheet.h"

#include "resources/frame/ids.h"
#include "settings_ui/about/about_page.h"
#include "settings_ui/dialogs/customize_pages_dialog.h"
#include "settings_ui/frame/install_values.h"
#include "settings_ui/frame/messages.h"
#include "settings_ui/frame/sheet_tab.h"
#include "ui/helpers/dialog_items.h"
#include "ui/helpers/message_box.h"
#include "ui/helpers/wait_cursor.h"

#include <ranges>

namespace
{

constexpr wchar_t kProductId[] = L"PDFQL40";
constexpr wchar_t kTitle[] = L"Settings";
constexpr wchar_t kPdfAHint[] = L"As PDF/A format specification has been selected on the 'General' settings page,\n"
                                L"to conform, some options on this page have been disabled and/or preset.\n\n"
                                L"See 'Help' for more detailed info.";
constexpr wchar_t kNotStoredText[] = L"The settings profile could not be stored.";

constexpr int kPageInset = 2;

// These are answered with 0, which lets the sheet go on. PSN_APPLY is not among them because
// OnNotify handles it itself.
constexpr UINT kAcceptedNotifications[] = {
    PSN_SETACTIVE,
    PSN_KILLACTIVE,
    PSN_RESET,
    PSN_HELP,
    PSN_QUERYCANCEL,
    PSN_WIZBACK,
    PSN_WIZNEXT,
    PSN_WIZFINISH,
    PSN_TRANSLATEACCELERATOR,
    PSN_QUERYINITIALFOCUS,
};

// The WM_NOTIFY form of kSelectPageMessage.
struct SelectPageNotification
{
    // Must stay the first member: OnNotify reads the same data as a plain NMHDR before it knows
    // from the code that an item follows.
    NMHDR header;
    int item;
};

} // namespace

// The view is lazy and refers to m_pages. A null entry is tested before its handle is asked for.
auto CSettingsSheet::CreatedPages() const
{
    return m_pages | std::views::filter([](const Owned<CSettingsPage>& page) { return page && page->Handle(); });
}

CSettingsSheet::CSettingsSheet(CDrvUiObject& object) : CPropertyPageImpl(IDD_FRAME), m_object(object) {}

CSettingsSheet::~CSettingsSheet()
{
    m_watcher.Stop();
}

void CSettingsSheet::Init()
{
    CopyInstallValues();
    m_language.Init(kProductId);
    SetTitle(m_language.Translate(kTitle));
}

bool CSettingsSheet::SaveAllPages()
{
    // Stops at the first page that refuses. The pages before it have already run their Save by
    // then, and the profile is not stored.
    if (!std::ranges::all_of(CreatedPages(), &CSettingsPage::Save))
        return false;
    // A failed store does not make the function return false: the pages did accept their values.
    // The failure is kept for OnApply, which warns the user.
    m_storeFailed = !m_callerGaveMask && !m_object.StoreProfile();
    return true;
}

void CSettingsSheet::ApplyProfile(const DEVMODEW& publicPart, const DrvPrivateDevmode& privatePart)
{
    // The new values must be in place before the loop, since the pages reload from the object.
    m_object.devmode = {publicPart, privatePart};
    for (const auto& page : CreatedPages())
    {
        const auto loading = page->Loading();
        page->Reload();
    }
}

MessageResult CSettingsSheet::ProcessWindowMessage(const Message& message)
{
    switch (message.id)
    {
    case WM_INITDIALOG:
        OnInitDialog();
        return TRUE;
    case kSelectPageMessage:
        // SelectPage returns true on success, but the message result is the reverse: 0 means
        // accepted and 1 refused. OnNotify answers in the same way.
        return !SelectPage(static_cast<int>(message.wParam));
    case kCustomizePagesMessage:
        CustomizePages();
        return 0;
    case kModeChangedMessage:
        OnModeChanged();
        return 0;
    case kLanguageChoiceMessage:
        m_language.ApplyChoice(static_cast<uint32_t>(message.wParam));
        Retranslate();
        return 0;
    case kLanguageMessage:
        return OnLanguageMessage(message);
    case WM_COMMAND:
        return ForwardCommandToNestedDialog(message) ? MessageResult(0) : kNotHandled;
    case WM_NOTIFY:
        return OnNotify(message);
    default:
        return kNotHandled;
    }
}

// The order matters. ShowPages needs the controls, the page objects and both orders, and the
// watcher starts last, when a language message can already be served.
void CSettingsSheet::OnInitDialog()
{
    CTheme::EnableDialogTexture(Handle(), ETDT_ENABLETAB);
    CreateControls();
    BuildPages();
    BuildOrders();
    ShowPages(ModeOfDevmode(), nullptr);
    m_watcher.Start(Handle(), m_language.AppliedChoice());
}

// The list and the caption bar share one line of their borders.
void CSettingsSheet::CreateControls()
{
    // Both rectangles are read first because the placeholder for the list is destroyed below. The
    // real list then takes over its place and its control id.
    const RECT list = Item(IDC_FRAME_LIST).RectInParent();
    const RECT pageArea = Item(IDC_FRAME_PAGE_AREA).RectInParent();
    m_icons.LoadPng(IDB_FRAME_PAGE_ICONS, kPageIconSize);

    Item(IDC_FRAME_LIST).Destroy();
    m_list.SetImageStrip(&m_icons);
    m_list.SetLanguage(&m_language);
    // With a page area that starts at 120, the list ends at 121, so its last column, 120, is also
    // the first column of the caption bar.
    m_list.Create(Handle(), {list.left, list.top, pageArea.left + 1, list.bottom}, IDC_FRAME_LIST);

    SetIndicatorTexts();
    m_captionBar.SetImageStrip(&m_icons);
    m_captionBar.Create(Handle(), {pageArea.left, list.top, pageArea.right, list.bottom});
}

void CSettingsSheet::SetIndicatorTexts()
{
    m_captionBar.SetTooltip(Indicator::Alert, L"Alert");
    m_captionBar.SetTooltip(Indicator::PdfA, m_language.Translate(kPdfAHint));
    m_captionBar.SetTooltip(Indicator::Help, L"Help");
}

void CSettingsSheet::BuildPages()
{
    // Cleared first, because replacing the page objects would leave this pointer dangling.
    m_currentPage = nullptr;
    // Keeps m_pages parallel to kPageTable: the position of an entry in the table is also the
    // index of its page.
    std::ranges::transform(kPageTable, m_pages.begin(), [this](const SettingsPageInfo& info) {
        return info.create({m_object, info});
    });
}

void CSettingsSheet::BuildOrders()
{
    // A nonzero mask from the caller replaces the stored layout, with an empty layout text. The
    // flag also turns off storing the profile and the context menu of the list.
    m_callerGaveMask = m_object.pageMask != 0;
    const PagesLayout layout = m_callerGaveMask ? PagesLayout{.mask = m_object.pageMask} : ReadPagesLayout();
    m_pageMask = layout.mask;
    m_advancedOrder = ParsePagesLayout(layout.mask, layout.text);
    CompactPageSeparators(m_advancedOrder);
    m_simpleOrder = SimplePageOrder();
}

CSettingsSheet::Mode CSettingsSheet::ModeOfDevmode() const
{
    return m_object.devmode.privatePart.advancedMode != 0 ? Mode::Advanced : Mode::Simple;
}

// Selects the wanted page if the mode lists it, else the first.
void CSettingsSheet::ShowPages(Mode mode, const CSettingsPage* wanted)
{
    // Focus and page are examined before HideCurrentPage, which clears m_currentPage. Callers may
    // pass m_currentPage as the wanted page, since the parameter is their own copy of the pointer.
    const CWindow focus = GetFocus();
    const bool pageHadFocus = m_currentPage && IsChild(*m_currentPage, focus);
    HideCurrentPage();

    m_mode = mode;
    const PageOrder& order = mode == Mode::Advanced ? m_advancedOrder : m_simpleOrder;
    m_list.Fill(order, &m_language);
    m_list.OfferContextMenu(mode == Mode::Advanced && !m_callerGaveMask);
    // The distance of the page's info from the start of the table is its position: the fifth entry
    // gives 4. This holds only while Info() refers to an element of kPageTable itself.
    if (wanted)
        m_list.Select(order.Find(static_cast<uint32_t>(&wanted->Info() - kPageTable.data())));
    // Select leads back to SelectPage, which sets m_currentPage. If it is still null here, the
    // wanted page was not given or could not be shown.
    if (!m_currentPage)
        m_list.Select(0);
    // The old control gets the focus back only if its page is showing again; otherwise the list
    // takes it, so that the focus does not stay in a hidden page.
    if (pageHadFocus)
        SetFocus(focus.IsVisible() ? focus : m_list);
}

void CSettingsSheet::HideCurrentPage()
{
    // The pointer is cleared before the window is hidden, so a message sent during hiding finds no
    // current page.
    if (m_currentPage)
        std::exchange(m_currentPage, nullptr)->Show(false);
    m_captionBar.SetTitle(L"", CPageCaptionBar::kNoIcon);
    m_captionBar.SetIndicator(Indicator::PdfA, false);
}

bool CSettingsSheet::SelectPage(int item)
{
    const CPagesList::Item* entry = m_list.GetItem(item);
    // Nothing to open, yet not a failure: the current page simply stays. False is kept for a page
    // that has no object or whose window cannot be made.
    if (!entry || entry->IsSeparator())
        return true;
    if (!m_pages[entry->position])
        return false;

    const CWaitCursor waitCursor;
    CSettingsPage& page = *m_pages[entry->position];
    // The window is made before the old page is hidden, so a failure leaves the old page on show.
    if (!page.Handle() && !CreatePageWindow(page))
        return false;
    HideCurrentPage();
    m_currentPage = &page;

    const SettingsPageInfo& info = page.Info();
    m_captionBar.SetTitle(m_language.Translate(info.caption), info.pageIndex);
    m_captionBar.SetIndicator(Indicator::PdfA, m_object.IsPdfA() && info.HasPdfARestrictions());
    {
        // The inner block ends the loading state before the page becomes visible.
        const auto loading = page.Loading();
        page.OnShow();
    }
    page.Show();
    return true;
}

// The page follows the list in the tab order, which also puts it above the caption bar. With some fonts it would reach
// over the bar's border, and gives up that much of its margin.
bool CSettingsSheet::CreatePageWindow(CSettingsPage& page)
{
    if (!page.Create(Handle()))
        return false;
    const auto loading = page.Loading();
    page.OnFirstCreate();
    RECT room = Shrunk(m_captionBar.RectInParent(), kPageInset);
    room.top += CPageCaptionBar::kStripHeight;
    const RECT size = page.ClientRect();
    // The page is cut to the room but never enlarged: in a room 396 wide, a page of 380 keeps its
    // width and one of 410 gets 396.
    SetWindowPos(page, m_list, room.left, room.top, std::min<int>(size.right, WidthOf(room)),
                 std::min<int>(size.bottom, HeightOf(room)), SWP_NOACTIVATE);
    return true;
}

void CSettingsSheet::OnModeChanged()
{
    const Mode mode = ModeOfDevmode();
    // Without a real change of mode the current page stays. After one, the general page of the new
    // mode is opened, as the two modes have separate ones.
    if (mode != m_mode)
        ShowPages(mode, m_pages[mode == Mode::Advanced ? kGeneralPage : kSimpleGeneralPage].get());
}

void CSettingsSheet::CustomizePages()
{
    // If a page refuses its values, the dialog does not open and the user stays on the current
    // page.
    if (!SaveAllPages())
        return;
    CCustomizePagesDialog dialog(&m_language, m_icons, m_pageMask, m_advancedOrder);
    if (!dialog.Run())
        return;
    m_advancedOrder = dialog.TakeOrder();
    ShowPages(Mode::Advanced, m_currentPage);
}

MessageResult CSettingsSheet::OnNotify(const Message& message)
{
    const NMHDR& header = message.As<NMHDR>();
    // Tested before the sender, so this notification is accepted from any window. All others must
    // come from this page or its sheet.
    if (header.code == kSelectPageMessage)
        return !SelectPage(message.As<SelectPageNotification>().item);
    if (header.hwndFrom != Handle() && header.hwndFrom != Parent())
        return kNotHandled;
    if (header.code == PSN_APPLY)
        return OnApply();
    return std::ranges::count(kAcceptedNotifications, header.code) != 0 ? MessageResult(0) : kNotHandled;
}

LRESULT CSettingsSheet::OnApply()
{
    // Keeps the sheet open on this tab, so that the user can correct the value.
    if (!SaveAllPages())
        return PSNRET_INVALID_NOCHANGEPAGE;
    // Only a warning: the pages have saved their values, so the owner still gets its result and
    // the sheet may close.
    if (m_storeFailed)
        ShowProductMessageBox(Handle(), kNotStoredText, MB_OK | MB_ICONWARNING, &m_language);
    if (const SheetOwner owner = m_object.owner; owner.callback)
        owner.callback(owner.handle, kOwnerSetResult, reinterpret_cast<LPARAM>(m_object.resultPages[0]),
                       kOwnerResultOk);
    return PSNRET_NOERROR;
}

LRESULT CSettingsSheet::OnLanguageMessage(const Message& message)
{
    if (message.wParam == kStoreLanguage)
        return m_language.StoreChoice(static_cast<int32_t>(message.lParam));
    Retranslate();
    return TRUE;
}

void CSettingsSheet::Retranslate()
{
    for (const auto& page : CreatedPages())
    {
        const auto loading = page->Loading();
        ReloadDialogTexts(&m_language, *page, page->TemplateId(), Handle());
        page->OnLanguageChanged();
    }
    SetIndicatorTexts();
    // Showing the same mode and page again refills the list and sets the caption in the new
    // language.
    ShowPages(m_mode, m_currentPage);
    RetranslateTabs();
}

void CSettingsSheet::RetranslateTabs() const
{
    const CWindow sheet = Parent();
    const int ownIndex = TabIndexOf(*this);
    const auto tabCount = static_cast<int>(TabControlOf(*this).Send(TCM_GETITEMCOUNT));
    SetTabText(sheet, ownIndex, m_language.Translate(kTitle));
    // Only the tabs to the right of this one are told. With own index 1 and four tabs, the loop
    // below visits 2 and 3.
    if (tabCount <= ownIndex + 1)
        return;

    // An About page that has not been opened has no window to tell. Wine looks for its handle in wParam.
    const HPROPSHEETPAGE about = m_object.resultPages[1];
    SetTabText(sheet, static_cast<int>(sheet.Send(PSM_PAGETOINDEX, about, about)),
               m_language.Translate(CAboutPage::kTitle));
    sheet.Send(kLanguageMessage);
    for (int index = ownIndex + 1; index < tabCount; ++index)
    {
        // A tab that has not been opened yet has no window and is skipped.
        if (const CWindow page = reinterpret_cast<HWND>(sheet.Send(PSM_INDEXTOHWND, index)))
            page.Send(kLanguageMessage);
    }
}
