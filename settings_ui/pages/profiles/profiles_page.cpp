// The page that lists the user's profiles for the printer. Adding, removing and importing reach the registry at once;
// a new name or comment does when the page is saved, and so does all that follows it.
#include "resources/profiles/ids.h"
#include "settings_ui/dialogs/add_profile_dialog.h"
#include "settings_ui/frame/settings_sheet.h"
#include "settings_ui/page/file_dialog.h"
#include "settings_ui/page/fonts.h"
#include "settings_ui/page/questions.h"
#include "settings_ui/page/report_list.h"
#include "settings_ui/pages/factories.h"
#include "ui/helpers/message_box.h"

#include <commdlg.h>

namespace
{

constexpr const wchar_t* kColumnTitles[] = {L"Name", L"Comment"};
constexpr int kNameColumn = 0;

constexpr int kImageSize = 16;
constexpr COLORREF kImageMask = RGB(255, 0, 255);
constexpr int kProtectedImage = 0;
constexpr int kOrdinaryImage = 1;
// Sent with CCM_SETVERSION in SetUpList, because OnCustomDraw changes the font of a row.
constexpr int kListBehaviourVersion = 5;

// A profile's copy of the DEVMODE's paper, which no page writes into the live tree.
constexpr wchar_t kPaperGroup[] = L"DevMode";

constexpr wchar_t kFileDialogTitle[] = L"Select PDF-Quillet 4.0 Profile";
constexpr wchar_t kFileExtension[] = L"ppr";

class CProfilesPage : public CSettingsPage
{
public:
    using CSettingsPage::CSettingsPage;

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    void FillLists() override { m_list.SetColumnTitles(kColumnTitles, Language()); }
    bool Save() override;

    void SetUpList();
    bool SupplyRow(const Message& message);
    LRESULT OnCustomDraw(const NMCUSTOMDRAW& draw) const;

    void OnUse();
    void OnAdd();
    void OnEdit(int row);
    void OnRemove();
    void OnExport();
    void OnImport();

    bool SaveAllPages();
    void RefreshCurrentRecord() const;
    void CaptureSettings(ProfileRecord& record) const;
    void NameCurrentAfter(const ProfileRecord& record) const;
    void Apply(const ProfileRecord& record) const;
    void Keep(Owned<ProfileRecord> record);
    void OnListChanged() const;

    // The bar separates the description from the pattern. Only the description is translated.
    CStrBufW FileFilter() const { return FormatText(L"%s (*.ppr)|*.ppr", Translate(L"PDF-Quillet 4.0 Profile")); }
    std::wstring_view CurrentName() const { return Object().devmode.privatePart.ProfileName(); }
    // Names are compared as registry keys are, since two spellings that reach the same key mean
    // the same profile.
    bool IsCurrent(std::wstring_view name) const { return IsSameKeyName(name, CurrentName()); }
    // The unsigned parameter takes care of -1, which callers pass for no selection, no hit or a
    // click beside the rows. It becomes 4294967295, fails the test against the count and gives
    // null, so callers check the pointer and not the row.
    ProfileRecord* ProfileAt(uint32_t row) const { return row < m_profiles.Count() ? &m_profiles[row] : nullptr; }

    // Until the list is saved, the key of a name may belong to a profile that is listed under another.
    bool AreKeysBehind() const { return m_wasEdited && m_allWereRead; }

    // Element n is row n of the list control, which asks for its texts by that index. Whoever
    // changes the number of elements must pass the new count on through OnListChanged.
    ProfileList m_profiles;
    bool m_allWereRead = false; // else the list must not replace what is stored
    bool m_wasEdited = false;   // since the list was last stored

    CReportList m_list;
    UniqueResource<HIMAGELIST, ImageList_Destroy> m_images;
    UniqueFont m_boldFont;
};

MessageResult CProfilesPage::ProcessWindowMessage(const Message& message)
{
    // Handled apart from the rest because the control acts on the returned value, while the
    // messages below are answered with 0.
    if (message.IsNotification(IDC_PROFILES_LIST, NM_CUSTOMDRAW))
        return OnCustomDraw(message.As<NMCUSTOMDRAW>());

    // A double click beside the rows carries the item -1, for which OnEdit finds no record and
    // does nothing.
    if (message.IsNotification(IDC_PROFILES_LIST, NM_DBLCLK))
        OnEdit(message.As<NMITEMACTIVATE>().iItem);
    else if (message.IsCommand(IDC_PROFILES_USE))
        OnUse();
    else if (message.IsCommand(IDC_PROFILES_ADD))
        OnAdd();
    else if (message.IsCommand(IDC_PROFILES_REMOVE))
        OnRemove();
    else if (message.IsCommand(IDC_PROFILES_EXPORT))
        OnExport();
    else if (message.IsCommand(IDC_PROFILES_IMPORT))
        OnImport();
    else if (!SupplyRow(message))
        return CSettingsPage::ProcessWindowMessage(message);
    return 0;
}

void CProfilesPage::OnInitDialog()
{
    // The font comes before the rows, since OnCustomDraw selects it as soon as the current profile
    // is drawn.
    m_boldFont = CreateBoldCopy(Font());
    SetUpList();
    // A false result is kept, not reported: the page works with the profiles it got, but Save will
    // no longer write the list as a whole.
    m_allWereRead = EnumProfileKeys(m_profiles, Object().PrinterName(), DriverHive::User);
    m_list.SetRowCount(m_profiles.Count());
}

bool CProfilesPage::Save()
{
    // The record as it was read would undo an earlier Apply, should the frame then fail to store the live settings.
    if (Object().pageMask == 0)
        RefreshCurrentRecord();
    // A complete list is written whole. An incomplete one would wipe out the profiles it lacks, so
    // nothing is written, and that counts as failure only if an edit is waiting. With one profile
    // unread and another renamed, for example, the result is false and the rename stays unsaved.
    const bool isStored = m_allWereRead ? SaveUserProfileList(m_profiles, Object().PrinterName()) : !m_wasEdited;
    if (isStored)
        m_wasEdited = false;
    else
        SimpleBeep();
    // A failed list does not make the page refuse the save. The user hears the beep, and
    // m_wasEdited stays set, so that AreKeysBehind still knows about the waiting names.
    return true;
}

void CProfilesPage::SetUpList()
{
    m_list.Attach(Item(IDC_PROFILES_LIST), LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    // From version 5 on the control measures text with a font chosen in custom drawing. Before
    // that, bold names could be clipped. It has to be sent before there are any items.
    m_list.Send(CCM_SETVERSION, kListBehaviourVersion);
    // The bitmap is a strip cut every 16 pixels, in the order of kProtectedImage and
    // kOrdinaryImage. Pixels in the mask colour become transparent.
    m_images.Reset(ImageList_LoadImageW(ThisModule(), MAKEINTRESOURCEW(IDB_PROFILES_IMAGES), kImageSize, 1, kImageMask,
                                        IMAGE_BITMAP, LR_LOADMAP3DCOLORS));
    m_list.Send(LVM_SETIMAGELIST, LVSIL_SMALL, m_images.Get());

    const int width = m_list.ClientRect().right;
    // The second column takes the remainder, so that rounding leaves no gap: a width of 200 gives
    // 66 and 134.
    m_list.AddColumn(width / 3);
    m_list.AddColumn(width - width / 3);
}

// Answers the control's request for one cell, as the rows hold no text of their own. False means
// that the message was something else, which ProcessWindowMessage then gives to the base class.
bool CProfilesPage::SupplyRow(const Message& message)
{
    // A row without a record yields empty text, so a request that comes while the control's count
    // is out of step does no harm.
    const auto cellText = [this](int row, int column) {
        const ProfileRecord* record = ProfileAt(row);
        return !record ? CStrBufW() : column == kNameColumn ? record->name : record->comment;
    };
    if (!m_list.SupplyText(message, cellText))
        return false;

    // The cast is valid only after SupplyText has accepted the message. The image goes with the
    // name's cell alone.
    LVITEMW& item = message.As<NMLVDISPINFOW>().item;
    if (const ProfileRecord* record = ProfileAt(item.iItem); record && item.iSubItem == kNameColumn)
        item.iImage = record->isProtected ? kProtectedImage : kOrdinaryImage;
    return true;
}

LRESULT CProfilesPage::OnCustomDraw(const NMCUSTOMDRAW& draw) const
{
    // Without this answer the control sends no notifications for the single rows.
    if (draw.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    // Masking out the subitem bit lets the stage before a row and the stage before one of its
    // cells through alike. Other stages, and rows without a record, are drawn as usual.
    const ProfileRecord* record = ProfileAt(static_cast<uint32_t>(draw.dwItemSpec));
    if ((draw.dwDrawStage & ~CDDS_SUBITEM) != CDDS_ITEMPREPAINT || !record)
        return CDRF_DODEFAULT;
    // The ordinary font is selected explicitly too, so that a bold row cannot pass its font on to
    // the next one drawn in the same device context.
    SelectObject(draw.hdc, IsCurrent(record->name) ? m_boldFont.Get() : Font());
    return CDRF_NEWFONT;
}

void CProfilesPage::OnUse()
{
    const ProfileRecord* record = ProfileAt(m_list.SelectedRow());
    if (!record || IsCurrent(record->name) || !Confirm(*this, L"Do you really want to apply selected profile?"))
        return;
    // Must precede Apply, which replaces the live settings. This is the last chance to bring what
    // the pages hold into the record of the profile being left.
    if (!SaveAllPages())
        return SimpleBeep();
    Apply(*record);
    OnListChanged();
}

void CProfilesPage::OnAdd()
{
    // The new profile is a copy of the live settings, so the pages have to put their input there
    // first.
    if (!SaveAllPages())
        return SimpleBeep();
    CAddProfileDialog dialog(Language(), m_profiles);
    if (!dialog.Run())
        return;
    // The allocation can fail, hence the test for null before the name is looked at.
    auto record = MakeOwned<ProfileRecord>(dialog.Name(), dialog.Comment());
    if (!record || record->name.IsEmpty())
        return SimpleBeep();

    CaptureSettings(*record);
    // The new profile may take the name of the current one. Its settings already equal the live
    // ones, so there is nothing to apply, but the live side must take over the new spelling and
    // the paper that was just captured.
    if (IsCurrent(record->name))
    {
        NameCurrentAfter(*record);
        Settings().Find(kPaperGroup).CopyFrom(record->settings.Find(kPaperGroup));
    }
    Keep(std::move(record));
}

void CProfilesPage::OnEdit(int row)
{
    // The pointer is used to the end of the method, even after a namesake has been removed,
    // because that is another record.
    ProfileRecord* record = ProfileAt(row);
    if (!record)
        return;
    if (record->isProtected)
        return SimpleBeep();
    CAddProfileDialog dialog(Language(), m_profiles, row);
    if (!dialog.Run())
        return;

    // Both answers are needed before the record gets its new name, since IsCurrent goes by the
    // name alone. The second is true when another profile takes over the name of the current one,
    // and with it its place as the current profile.
    const bool wasCurrent = IsCurrent(record->name);
    const bool replacesCurrent = !wasCurrent && IsCurrent(dialog.Name());
    if (replacesCurrent)
        SaveAllPages();
    // Passing the row leaves the edited record out of the search, so keeping its own name does not
    // remove it.
    if (const int32_t namesake = FindProfileByName(m_profiles, dialog.Name(), row); namesake >= 0)
    {
        m_profiles.RemoveAt(namesake);
        // Removing an earlier row moves the edited one up. With row 3 edited, a namesake in row 1
        // puts the selection on row 2, while one in row 5 leaves it on row 3.
        m_list.SelectRow(namesake < row ? row - 1 : row);
    }
    record->name = std::move(dialog.Name());
    record->comment = std::move(dialog.Comment());
    // The name is also held in the record's settings, and the two must agree.
    record->PutNameIntoSettings();
    // Nothing is written to the registry here. From now until a successful Save, a complete list
    // makes Keep and OnRemove leave the keys alone.
    m_wasEdited = true;

    // A renamed current profile keeps its live settings and needs only the name there, or no
    // record would match CurrentName any more. A profile that displaced the current one must bring
    // its own settings into use.
    if (wasCurrent)
        NameCurrentAfter(*record);
    else if (replacesCurrent)
        Apply(*record);
    OnListChanged();
}

void CProfilesPage::OnRemove()
{
    const int row = m_list.SelectedRow();
    const ProfileRecord* record = ProfileAt(row);
    if (!record)
        return;
    // The live settings bear this name, so their profile has to stay in the list.
    if (IsCurrent(record->name))
    {
        ShowMessage(L"You cannot remove the current profile. Please select another profile as default before deleting "
                    L"this profile.",
                    MB_OK | MB_ICONSTOP);
        return;
    }
    if (record->isProtected)
        return SimpleBeep();
    if (!ConfirmDeletion(*this))
        return;

    // With names waiting to be saved, the key may hold another profile. If A was renamed to C and
    // then B to A, the key A still holds what is now listed as C, and deleting it would hit the
    // wrong one. Only the row goes then, and Save writes the rest.
    if (!AreKeysBehind() && !DeleteUserProfile(Object().PrinterName(), record->name))
        SimpleBeep();
    m_profiles.RemoveAt(row);
    OnListChanged();
}

void CProfilesPage::OnExport()
{
    const ProfileRecord* record = ProfileAt(m_list.SelectedRow());
    if (!record)
        return;
    // The record of the current profile lags behind the pages until they are saved. Other profiles
    // are exported as their records stand.
    if (IsCurrent(record->name) && !SaveAllPages())
        return SimpleBeep();

    // The options hold bare pointers, so the filter and the proposal live in locals until the
    // dialog has returned.
    const CStrBufW filter = FileFilter();
    // A profile called Draft is proposed as Draft.ppr.
    const CStrBufW proposal = FormatText(L"%s.%s", record->name.Text(), kFileExtension);
    const FileDialogOptions options = {kFileDialogTitle, filter.Text(), kFileExtension,
                                       proposal.Text(),  nullptr,       OFN_EXPLORER | OFN_LONGNAMES};
    const CStrBufW path = BrowseForFileToSave(Handle(), options, Language());
    // An empty path means that the user cancelled, which is no reason to beep.
    if (!path.IsEmpty() && !SaveProfileFile(*record, path.Text()))
        SimpleBeep();
}

void CProfilesPage::OnImport()
{
    const CStrBufW filter = FileFilter();
    const FileDialogOptions options = {kFileDialogTitle, filter.Text(),
                                       kFileExtension,   nullptr,
                                       nullptr,          OFN_NOTESTFILECREATE | OFN_EXPLORER | OFN_LONGNAMES};
    const CStrBufW path = BrowseForFileToOpen(Handle(), options, Language());
    if (path.IsEmpty())
        return;
    // The name comes from the file, so it is tested for being present and storable before the list
    // or the live settings are touched.
    auto record = MakeOwned<ProfileRecord>();
    if (!record || !LoadProfileFile(*record, path.Text()) || record->name.IsEmpty() ||
        !IsStorableProfileName(record->name))
        return SimpleBeep();

    if (FindProfileByName(m_profiles, record->name) >= 0 &&
        ShowProductMessageBoxF(Handle(), L"Profile named '%s' already exists. Do you want to overwrite it?",
                               MB_YESNO | MB_ICONQUESTION, Language(), record->name.Text()) != IDYES)
        return;
    // Importing over the current profile also changes the settings in use. Apply has to come
    // before Keep, which takes the record away.
    if (IsCurrent(record->name))
    {
        SaveAllPages();
        Apply(*record);
    }
    Keep(std::move(record));
}

// Also brings the current profile's record up to date: once another profile is in use, Save stores that record.
bool CProfilesPage::SaveAllPages()
{
    // The pages write to the live settings first and the record is captured from them afterwards.
    // In the other order it would miss their latest input. After a failure the record stays as it
    // was.
    if (!Sheet().SaveAllPages())
        return false;
    RefreshCurrentRecord();
    return true;
}

void CProfilesPage::RefreshCurrentRecord() const
{
    // If no record bears the current name, the search gives a negative index, ProfileAt returns
    // null and nothing is captured.
    if (ProfileRecord* current = ProfileAt(FindProfileByName(m_profiles, CurrentName())))
        CaptureSettings(*current);
}

void CProfilesPage::CaptureSettings(ProfileRecord& record) const
{
    const DrvDevmode& devmode = Object().devmode;
    DevModeToProfile(record, devmode.publicPart, devmode.privatePart, Settings());
}

// The current profile is stored from the live tree, under the name in the DEVMODE.
void CProfilesPage::NameCurrentAfter(const ProfileRecord& record) const
{
    // The name stands both in the DEVMODE, where CurrentName reads it, and in the settings tree.
    // Both are changed together.
    Object().devmode.privatePart.SetProfileName(record.name);
    record.PutNameInto(Settings());
}

void CProfilesPage::Apply(const ProfileRecord& record) const
{
    // The profile is unpacked into a blank DEVMODE, and the sheet is left to put it into use. This
    // method does not write to the one in Object().
    DrvDevmode devmode = {};
    ProfileToDevMode(record, devmode.publicPart, devmode.privatePart, Settings(), Object().PrinterName());
    // The mode belongs to the open dialog, and to no profile.
    devmode.privatePart.advancedMode = Object().devmode.privatePart.advancedMode;
    Sheet().ApplyProfile(devmode.publicPart, devmode.privatePart);
}

// Stores a profile, and lists it in the place of its namesake or at the end.
void CProfilesPage::Keep(Owned<ProfileRecord> record)
{
    // Has to come before the list takes the record over. While keys are behind nothing is written,
    // and the profile counts as kept because Save will store the whole list.
    bool isKept = AreKeysBehind() || SaveProfileToRegistry(*record, Object().PrinterName(), DriverHive::User);
    // If the record cannot be appended, the list lacks a profile that may already be in the
    // registry. Clearing m_allWereRead stops Save from replacing the stored profiles with the
    // shorter list.
    if (const int32_t namesake = FindProfileByName(m_profiles, record->name); namesake >= 0)
        m_profiles.Replace(namesake, std::move(record));
    else if (!m_profiles.Append(std::move(record)))
        isKept = m_allWereRead = false;

    if (!isKept)
        SimpleBeep();
    OnListChanged();
}

void CProfilesPage::OnListChanged() const
{
    m_list.SetRowCount(m_profiles.Count());
    NotifySheetModified();
}

} // namespace

Owned<CSettingsPage> CreateProfilesPage(const PageSite& site)
{
    return MakeOwned<CProfilesPage>(site);
}
