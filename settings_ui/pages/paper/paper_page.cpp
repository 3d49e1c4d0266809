// The page for the paper that the printer reports, which lives in the DEVMODE, and for the layout of pages on the
// output sheet, which lives in the group "Paper" of the tree.
#include "driver/devmode/paper_size.h"
#include "resources/paper/ids.h"
#include "settings_ui/pages/factories.h"
#include "settings_ui/pages/paper/layout_panels.h"
#include "ui/controls/owner_draw_combo.h"
#include "ui/controls/picture_ctrl.h"
#include "ui/helpers/dialog_items.h"

#include <ranges>

namespace
{

constexpr wchar_t kSheetWidthKey[] = L"Paper.SheetWidth";
constexpr wchar_t kSheetHeightKey[] = L"Paper.SheetHeight";

constexpr wchar_t kAutoName[] = L"Auto";
constexpr wchar_t kCustomName[] = L"Custom";
constexpr int32_t kNoValue = COwnerDrawCombo::kNoValue;

constexpr const wchar_t* kLayoutNames[] = {L"Normal", L"n-UP", L"Booklet"};
constexpr const wchar_t* kResolutions[] = {L"72",  L"96",  L"100", L"150",  L"200",
                                           L"300", L"400", L"600", L"1200", L"2400"};
constexpr NumberRange kResolutionRange = {kLowestDpi, kHighestDpi, kLowestDpi};
// The last number is the fallback. Save does not move a bad scaling to the nearest limit: 500
// becomes 100, not 400.
constexpr NumberRange kScalingRange = {10, 400, 100};
constexpr int kMarginsInShorterSide = 4; // at their widest
constexpr int kOrientationPictureSize = 32;

constexpr DWORD kUserSizeFields = DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
constexpr DWORD kGraphicFields = DM_ORIENTATION | DM_SCALE | DM_PRINTQUALITY | DM_COLOR;

constexpr Binding kBindings[] = {
    BindCheck(IDC_PAPER_MIRROR_X, L"Paper.MirrorX", Write::AtOnce),
    BindCheck(IDC_PAPER_MIRROR_Y, L"Paper.MirrorY", Write::AtOnce),
};

// The DEVMODE and the settings hold the state, and the controls are views of it. Methods such as
// HasUserSize, Layout and LargestMargin work their answers out afresh at each call, so a handler
// must store a change before it updates texts, ranges, enable states or the preview. Resolution,
// margin and scaling are the exception: typing in them only marks the sheet as modified, and their
// values are stored later.
class CPaperPage : public CSettingsPage
{
public:
    explicit CPaperPage(const PageSite& site) : CSettingsPage(site, kBindings) {}

    void OnShow() override;
    void OnLanguageChanged() override;
    bool Save() override;

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    void FillLists() override;
    void LoadControls() override;
    void UpdateEnableStates() override;
    NumericFields GetNumericFields() override { return m_numericFields; }

    // Returns a reference that can be written through even from const methods, which is how
    // StorePaperSize and StoreOrientation change the DEVMODE.
    DEVMODEW& Devmode() const { return Object().devmode.publicPart; }
    DrvPrivateDevmode& PrivatePart() const { return Object().devmode.privatePart; }
    PaperLayout Layout() const { return ReadPaperLayout(Settings(), Object().devmode); }
    uint32_t FormIndex() const { return GetFormIndexFromDevmode(Settings(), &Devmode()); }
    // Follows the DEVMODE and not the radio buttons, so after a click it keeps its old answer
    // until ChoosePaper has run.
    bool HasUserSize() const { return FormIndex() >= kUserSizeFormIndex; }
    uint32_t SelectedForm() const;
    int32_t LargestMargin() const;
    std::array<CLayoutPanel*, std::size(kLayoutNames)> Panels()
    {
        // Must be in the order of kLayoutNames and of the LayoutType values, because
        // ShowLayoutPanel uses the type as an index.
        return {&m_normalPanel, &m_nupPanel, &m_bookletPanel};
    }

    void AttachPicture(CPictureCtrl& picture, int controlId, int resourceId);
    CStrBufW ListedFormName(int entry) const;
    bool ListsCurrentForms() const;
    void FillFormLists();
    uint32_t FindFormSelectedBefore() const;
    void ShowLayoutPanel();
    void UpdatePaperSizeText();
    void UpdatePreview();
    void UpdateMarginRange() { m_margin.SetRange(0, LargestMargin()); }

    void ChoosePaper(bool userSize);
    void StoreUserSize();
    void StorePaperSize() const;
    void StoreOrientation() const;
    bool StoreResolution() const;

    bool OnChange(const Message& message);
    void OnUnitChanged();
    void OnPaperChosen();
    void OnResolutionLeft();
    void ShowResolution() const;
    void OnLayoutTypeChosen();
    void SyncNormalPanelFromPreview();

    CPaperPreview m_preview;
    CNumEdit m_width;
    CNumEdit m_height;
    CNumEdit m_margin;
    CNumEdit m_sheetWidth;
    CNumEdit m_sheetHeight;
    COwnerDrawCombo m_forms; // an entry's data is its form's index, since a damaged form has no entry
    COwnerDrawCombo m_sheetSizes;
    CPictureCtrl m_portraitPicture;
    CPictureCtrl m_landscapePicture;
    // The panels keep a reference to m_preview, which is declared earlier and so outlives them.
    CNormalLayoutPanel m_normalPanel{*this, m_preview};
    CNupLayoutPanel m_nupPanel{*this, m_preview};
    CBookletLayoutPanel m_bookletPanel{*this, m_preview};

    const NumericFieldRow m_numericFields[6] = {
        {IDC_PAPER_SCALING, kScalingRange},    {IDC_PAPER_WIDTH, m_width},
        {IDC_PAPER_HEIGHT, m_height},          {IDC_PAPER_MARGIN, m_margin},
        {IDC_PAPER_SHEET_WIDTH, m_sheetWidth}, {IDC_PAPER_SHEET_HEIGHT, m_sheetHeight},
    };
};

// The Custom Forms page may have changed the forms, and has then made the DEVMODE follow.
void CPaperPage::OnShow()
{
    // Must come before FillFormLists, which may empty the list that holds the only trace of the
    // earlier choice.
    const uint32_t form = HasUserSize() ? FindFormSelectedBefore() : FormIndex();
    FillFormLists();
    // ChoosePaper reads the selection for a standard form, so the entry has to be selected first.
    m_forms.SelectItemByData(static_cast<int32_t>(form));
    ChoosePaper(HasUserSize());
}

void CPaperPage::OnLanguageChanged()
{
    FillLists();
    // Form names are not translated, so only the two fixed entries are renamed, by position.
    // FillFormLists must therefore keep adding them first.
    m_sheetSizes.SetItem(0, Translate(kAutoName), kNoValue, ComboItemFlags::None, kAutoSheetSize);
    m_sheetSizes.SetItem(1, Translate(kCustomName), kNoValue, ComboItemFlags::SeparatorBelow, kCustomSheetSize);
    for (CLayoutPanel* panel : Panels())
        panel->Retranslate();
    UpdatePaperSizeText();
}

bool CPaperPage::Save()
{
    DEVMODEW& devmode = Devmode();
    DrvPrivateDevmode& privatePart = PrivatePart();
    StoreOrientation();
    // The custom size is stored before StorePaperSize works out the paper, and both come before
    // the margin, whose upper limit depends on that paper.
    StoreUserSize();
    StorePaperSize();
    privatePart.units = static_cast<MeasureUnit>(Combo(IDC_PAPER_UNITS).SelectionOrFirst());
    // Limited here once more, because the range of the edit is adjusted only when a size field
    // loses the focus.
    privatePart.margin = std::min(m_margin.GetValue(), LargestMargin());

    // Whether the text had to be corrected does not matter here, since dpi holds a usable value
    // either way.
    StoreResolution();
    devmode.dmPrintQuality = devmode.dmYResolution = static_cast<short>(privatePart.dpi);

    // Text that gives no number becomes 0, which lies outside the range and so ends in the
    // fallback too.
    const int64_t scaling = ReadDlgItemInt(*this, IDC_PAPER_SCALING).value_or(0);
    const bool isValid = scaling >= kScalingRange.minimum && scaling <= kScalingRange.maximum;
    privatePart.scale = devmode.dmScale = static_cast<short>(isValid ? scaling : kScalingRange.fallback);

    // A user size has no form name; the fields set below then leave out DM_FORMNAME, so an old
    // name in the structure does not count.
    if (!HasUserSize())
        StrCopyNW(devmode.dmFormName, GetPaperForm(Settings(), FormIndex()).name);
    devmode.dmFields = kGraphicFields | (HasUserSize() ? kUserSizeFields : DM_PAPERSIZE | DM_FORMNAME);
    devmode.dmColor = DMCOLOR_COLOR;
    devmode.dmTTOption = 0;

    // Panels that are hidden are saved as well, but one without a window has no controls to read.
    for (CLayoutPanel* panel : Panels())
    {
        if (panel->Handle())
            panel->Save();
    }
    return true;
}

MessageResult CPaperPage::ProcessWindowMessage(const Message& message)
{
    // Filling the controls sends the same notifications as the user does, so during loading none
    // of them may be stored as a change.
    if (message.id != WM_COMMAND || IsLoading())
        return CSettingsPage::ProcessWindowMessage(message);

    if (message.IsCommand(IDC_PAPER_PREVIEW, kPagePlacementChanged))
        SyncNormalPanelFromPreview();
    else if (message.IsCommand(IDC_PAPER_RESOLUTION, CBN_KILLFOCUS))
        OnResolutionLeft();
    else if (message.IsCommand(IDC_PAPER_WIDTH, EN_KILLFOCUS) || message.IsCommand(IDC_PAPER_HEIGHT, EN_KILLFOCUS))
        UpdateMarginRange(); // not earlier, or the first digit of a new size would cut the margin down
    else if (message.IsCommand(IDC_PAPER_LAYOUT_TYPE, CBN_SELCHANGE))
        OnLayoutTypeChosen();
    else if (OnChange(message))
    {
        // OnChange has already stored the new value, which both of these calls read back.
        UpdateEnableStates();
        UpdatePreview();
        NotifySheetModified();
    }
    return CSettingsPage::ProcessWindowMessage(message);
}

void CPaperPage::OnInitDialog()
{
    AttachPicture(m_portraitPicture, IDC_PAPER_PORTRAIT_PICTURE, IDB_PAPER_PORTRAIT);
    AttachPicture(m_landscapePicture, IDC_PAPER_LANDSCAPE_PICTURE, IDB_PAPER_LANDSCAPE);
    m_preview.Attach(Item(IDC_PAPER_PREVIEW), Language());
    m_width.Attach(Handle(), IDC_PAPER_WIDTH, IDC_PAPER_WIDTH_SPIN);
    m_height.Attach(Handle(), IDC_PAPER_HEIGHT, IDC_PAPER_HEIGHT_SPIN);
    m_margin.Attach(Handle(), IDC_PAPER_MARGIN, IDC_PAPER_MARGIN_SPIN);
    m_sheetWidth.Attach(Handle(), IDC_PAPER_SHEET_WIDTH, IDC_PAPER_SHEET_WIDTH_SPIN);
    m_sheetHeight.Attach(Handle(), IDC_PAPER_SHEET_HEIGHT, IDC_PAPER_SHEET_HEIGHT_SPIN);
    m_forms.SubclassWindow(Item(IDC_PAPER_FORMS));
    m_sheetSizes.SubclassWindow(Item(IDC_PAPER_SHEET_SIZES));
    FillComboFromTextList(Handle(), IDC_PAPER_RESOLUTION, kResolutions, nullptr);
    Item(IDC_PAPER_SCALING_SPIN).Send(UDM_SETRANGE32, kScalingRange.minimum, kScalingRange.maximum);
    for (CLayoutPanel* panel : Panels() | std::views::reverse)
        panel->CreateAt(IDC_PAPER_PANEL_PLACE);
}

void CPaperPage::FillLists()
{
    Combo(IDC_PAPER_UNITS).Refill(kUnitNames, Language());
    Combo(IDC_PAPER_LAYOUT_TYPE).Refill(kLayoutNames, Language());
}

void CPaperPage::LoadControls()
{
    CSettingsPage::LoadControls();
    DrvPrivateDevmode& privatePart = PrivatePart();
    FillFormLists();
    // A user size has no entry in the list. A4 is selected then, so that a switch to the standard
    // papers finds a form.
    m_forms.SelectItemByData(static_cast<int32_t>(HasUserSize() ? kA4FormIndex : FormIndex()));
    CheckRadioInRange(Handle(), IDC_PAPER_STANDARD, IDC_PAPER_CUSTOM,
                      HasUserSize() ? IDC_PAPER_CUSTOM : IDC_PAPER_STANDARD);
    CheckRadioInRange(Handle(), IDC_PAPER_PORTRAIT, IDC_PAPER_LANDSCAPE,
                      Layout().landscape ? IDC_PAPER_LANDSCAPE : IDC_PAPER_PORTRAIT);

    // Corrected in the DEVMODE itself before it is shown, so that the text and the stored value
    // agree.
    privatePart.dpi = kResolutionRange.Clamp(privatePart.dpi);
    ShowResolution();
    Item(IDC_PAPER_SCALING_SPIN).Send(UDM_SETPOS32, 0, privatePart.scale);

    const FixedPointScale scale = GetMeasureUnitFactors(privatePart.units);
    Combo(IDC_PAPER_UNITS).Select(ToUnderlying(ValidUnit(privatePart.units)));
    m_width.Init(kShortestPaperSide, kLongestPaperSide, privatePart.customWidth, scale);
    m_height.Init(kShortestPaperSide, kLongestPaperSide, privatePart.customHeight, scale);
    m_margin.Init(0, LargestMargin(), privatePart.margin, scale);
    m_sheetWidth.Init(kShortestPaperSide, kLongestPaperSide, Settings().GetInt(kSheetWidthKey), scale);
    m_sheetHeight.Init(kShortestPaperSide, kLongestPaperSide, Settings().GetInt(kSheetHeightKey), scale);

    // The hidden panels are loaded too, since ShowLayoutPanel only switches their visibility.
    for (CLayoutPanel* panel : Panels())
        panel->Reload();
    Combo(IDC_PAPER_LAYOUT_TYPE).Select(ToUnderlying(Layout().type));
    ShowLayoutPanel();
    UpdatePaperSizeText();
}

void CPaperPage::UpdateEnableStates()
{
    const bool userSize = HasUserSize();
    EnableItems({IDC_PAPER_FORMS, IDC_PAPER_SIZE_TEXT}, !userSize);
    EnableItems({IDC_PAPER_WIDTH, IDC_PAPER_WIDTH_SPIN, IDC_PAPER_BY, IDC_PAPER_HEIGHT, IDC_PAPER_HEIGHT_SPIN},
                userSize);
    EnableItems({IDC_PAPER_SHEET_LABEL, IDC_PAPER_SHEET_WIDTH, IDC_PAPER_SHEET_WIDTH_SPIN, IDC_PAPER_SHEET_BY,
                 IDC_PAPER_SHEET_HEIGHT, IDC_PAPER_SHEET_HEIGHT_SPIN},
                Settings().GetInt(kSheetSizeKey) == kCustomSheetSize);
}

int32_t CPaperPage::LargestMargin() const
{
    // A quarter of the shorter side: a paper of 2100 by 2970 allows a margin of 525. With opposite
    // margins at that limit, half of the shorter side is still left.
    const SIZE paper = ClampPaperSize(GetDevmodePaperSize(Object()));
    return std::min(paper.cx, paper.cy) / kMarginsInShorterSide;
}

void CPaperPage::AttachPicture(CPictureCtrl& picture, int controlId, int resourceId)
{
    picture.SetImage(LoadPngResourcePage(resourceId));
    picture.SubclassWindow(Item(controlId));
    picture.Resize(kOrientationPictureSize, kOrientationPictureSize);
}

uint32_t CPaperPage::SelectedForm() const
{
    // The position in the list may differ from the form's index, so the index is taken from the
    // entry's data. Without a selection the answer is A4.
    const int entry = m_forms.Selection();
    return entry < 0 ? kA4FormIndex : static_cast<uint32_t>(m_forms.GetItemData(entry));
}

CStrBufW CPaperPage::ListedFormName(int entry) const
{
    // CB_GETLBTEXT is given no buffer size. The buffer suffices because the entries are added from
    // PaperFormRecord names.
    wchar_t name[PaperFormRecord::kNameSize] = {};
    m_forms.Send(CB_GETLBTEXT, entry, name);
    return name;
}

// The built-in forms never change, so their names need no comparing.
bool CPaperPage::ListsCurrentForms() const
{
    // Walks the forms and the list side by side, where entry advances only for a form that is
    // offered. If form 2 is not, the entries 0, 1 and 2 must carry the data 0, 1 and 3.
    int entry = 0;
    for (uint32_t index = 0; index < GetCustomFormCount(Settings(), FormCount::WithBuiltIn); ++index)
    {
        const std::optional<PaperFormRecord> form = FindOfferedForm(Settings(), index);
        if (!form)
            continue;
        // The count is tested first, so that no data is read past the last entry.
        if (entry == m_forms.Count() || std::cmp_not_equal(m_forms.GetItemData(entry), index) ||
            (index >= kBuiltInFormCount && ListedFormName(entry).View() != form->name))
            return false;
        ++entry;
    }
    // Entries left over mean that forms have gone from the end since the list was filled.
    return entry == m_forms.Count();
}

// The page is shown far more often than the forms change, and filling takes a while.
void CPaperPage::FillFormLists()
{
    // Only m_forms is compared. The sheet sizes are emptied and refilled together with it, so the
    // two lists must always be changed as a pair.
    if (!ListsCurrentForms())
    {
        m_forms.ResetContent();
        m_sheetSizes.ResetContent();
        m_sheetSizes.AddItem(Translate(kAutoName), kNoValue, ComboItemFlags::None, kAutoSheetSize);
        m_sheetSizes.AddItem(Translate(kCustomName), kNoValue, ComboItemFlags::SeparatorBelow, kCustomSheetSize);
        for (uint32_t index = 0; index < GetCustomFormCount(Settings(), FormCount::WithBuiltIn); ++index)
        {
            const std::optional<PaperFormRecord> form = FindOfferedForm(Settings(), index);
            if (!form)
                continue;
            m_forms.AddItem(form->name, kNoValue, ComboItemFlags::None, static_cast<int32_t>(index));
            m_sheetSizes.AddItem(form->name, kNoValue, ComboItemFlags::None, static_cast<int32_t>(index));
        }
    }
    // The stored size may belong to a form that is no longer listed. The list then shows Auto,
    // while the setting itself is not rewritten here.
    if (m_sheetSizes.SelectItemByData(Settings().GetInt(kSheetSizeKey)) == CB_ERR)
        m_sheetSizes.SelectItemByData(kAutoSheetSize);
}

// With a user size only the list remembers a form, whose index may have changed since.
uint32_t CPaperPage::FindFormSelectedBefore() const
{
    const int entry = m_forms.Selection();
    if (entry < 0)
        return kA4FormIndex;
    const CStrBufW name = ListedFormName(entry);
    const uint32_t index = FindFormIndexForPaper(Settings(), DM_FORMNAME, 0, name);
    // The index counts only if its form really has the name that was looked up. After a form was
    // renamed or deleted the names differ, and A4 takes its place.
    return name.View() == GetPaperForm(Settings(), index).name ? index : kA4FormIndex;
}

void CPaperPage::ShowLayoutPanel()
{
    const CLayoutPanel* shown = Panels()[ToUnderlying(Layout().type)];
    for (const CLayoutPanel* panel : Panels())
        panel->Show(panel == shown);
}

// Does more than its name says: it also writes the paper size into the DEVMODE and updates the
// preview, so ChoosePaper relies on it for both.
void CPaperPage::UpdatePaperSizeText()
{
    // With a user size the text goes on describing the form selected in the disabled list.
    const PaperFormRecord form = GetPaperForm(Settings(), HasUserSize() ? SelectedForm() : FormIndex());
    const auto width = static_cast<uint32_t>(form.width);
    const auto height = static_cast<uint32_t>(form.height);
    // Forms count in thousandths of an inch or in tenths of a millimetre: 8500 is shown as 8.500
    // inch, and 2100 as 210.0 mm.
    const CStrBufW text =
        form.unit == FormUnit::ThousandthInch
            ? FormatText(L"%ws (%.3f x %.3f %s)", form.name, width / 1000.0, height / 1000.0, Translate(L"inch"))
            : FormatText(L"%ws (%.1f x %.1f %s)", form.name, width / 10.0, height / 10.0, Translate(L"mm"));
    Item(IDC_PAPER_SIZE_TEXT).SetText(text.Text());
    StorePaperSize();
    UpdatePreview();
}

// The normal panel shows sizes that follow from paper and sheet.
void CPaperPage::UpdatePreview()
{
    m_preview.Update(Layout());
    m_normalPanel.Reload();
}

void CPaperPage::ChoosePaper(bool userSize)
{
    // These two members decide what FormIndex and HasUserSize answer, so they are set before
    // anything that asks for the paper. The fields are a minimal set, which Save later replaces
    // with the full one.
    Devmode().dmPaperSize = static_cast<short>(userSize ? DMPAPER_USER : GetPaperForm(Settings(), SelectedForm()).code);
    Devmode().dmFields = userSize ? kUserSizeFields : DM_PAPERSIZE;
    UpdateMarginRange();
    UpdatePaperSizeText();
    UpdateEnableStates();
}

void CPaperPage::StoreUserSize()
{
    PrivatePart().customWidth = m_width.GetValue();
    PrivatePart().customHeight = m_height.GetValue();
}

void CPaperPage::StorePaperSize() const
{
    DEVMODEW& devmode = Devmode();
    // Worked out before the lines below overwrite the public members of the DEVMODE.
    const SIZE paper = ClampPaperSize(GetDevmodePaperSize(Object()));
    devmode.dmPaperSize = static_cast<short>(HasUserSize() ? DMPAPER_USER : GetPaperForm(Settings(), FormIndex()).code);
    SetPublicPaperSize(devmode, paper);
    devmode.dmPelsWidth = paper.cx;
    devmode.dmPelsHeight = paper.cy;
}

void CPaperPage::StoreOrientation() const
{
    Devmode().dmOrientation = Item(IDC_PAPER_LANDSCAPE).IsChecked() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

// False when the text had to be corrected.
bool CPaperPage::StoreResolution() const
{
    const std::optional<int64_t> typed = ReadDlgItemInt(*this, IDC_PAPER_RESOLUTION);
    PrivatePart().dpi = kResolutionRange.Clamp(typed);
    // An empty optional equals no number, so unreadable text counts as corrected, just like a
    // number that Clamp had to alter.
    return PrivatePart().dpi == typed;
}

// Takes over what the user changed. False for a command that reports no change.
bool CPaperPage::OnChange(const Message& message)
{
    // Resolution, margin and scaling are reported as changed but not stored. A half-typed number,
    // such as the 6 of 600, would otherwise be corrected while the user is still typing. Width and
    // height count only with a user size; OnPaperChosen picks them up when the user switches to
    // one.
    const int id = message.CommandId();
    const UINT code = message.CommandCode();
    if (id == IDC_PAPER_UNITS && code == CBN_SELCHANGE)
        OnUnitChanged();
    else if ((id == IDC_PAPER_PORTRAIT || id == IDC_PAPER_LANDSCAPE) && code == BN_CLICKED)
        StoreOrientation();
    else if (((id == IDC_PAPER_STANDARD || id == IDC_PAPER_CUSTOM) && code == BN_CLICKED) ||
             (id == IDC_PAPER_FORMS && code == CBN_SELCHANGE))
        OnPaperChosen();
    else if ((id == IDC_PAPER_WIDTH || id == IDC_PAPER_HEIGHT) && code == EN_CHANGE && HasUserSize())
        StoreUserSize();
    else if (id == IDC_PAPER_SHEET_SIZES && code == CBN_SELCHANGE)
        Settings().SetInt(kSheetSizeKey, m_sheetSizes.GetItemData(m_sheetSizes.Selection()));
    else if (id == IDC_PAPER_SHEET_WIDTH && code == EN_CHANGE)
        Settings().SetInt(kSheetWidthKey, m_sheetWidth.GetValue());
    else if (id == IDC_PAPER_SHEET_HEIGHT && code == EN_CHANGE)
        Settings().SetInt(kSheetHeightKey, m_sheetHeight.GetValue());
    else if (id == IDC_PAPER_RESOLUTION)
        return code == CBN_EDITCHANGE || code == CBN_SELENDOK;
    else
        return (id == IDC_PAPER_MARGIN || id == IDC_PAPER_SCALING) && code == EN_CHANGE;
    return true;
}

void CPaperPage::OnUnitChanged()
{
    // SetScale rewrites the edits, and without this guard their change notifications would be
    // stored as if the user had typed them.
    const auto loading = Loading();
    // Stored before the panel is updated, because UpdateUnit reads the unit from the DEVMODE. The
    // normal panel needs no call here, as it is reloaded with the preview once OnChange returns
    // true.
    PrivatePart().units = static_cast<MeasureUnit>(Combo(IDC_PAPER_UNITS).SelectionOrFirst());
    for (CNumEdit* edit : {&m_width, &m_height, &m_margin, &m_sheetWidth, &m_sheetHeight})
        edit->SetScale(GetMeasureUnitFactors(PrivatePart().units));
    m_bookletPanel.UpdateUnit();
}

void CPaperPage::OnPaperChosen()
{
    const bool userSize = !Item(IDC_PAPER_STANDARD).IsChecked();
    // Must precede ChoosePaper, which derives the margin range and the paper size from the stored
    // values.
    if (userSize)
        StoreUserSize();
    ChoosePaper(userSize);
}

void CPaperPage::OnResolutionLeft()
{
    const bool wasValid = StoreResolution();
    NotifySheetModified();
    if (wasValid)
        return;
    // Reached only after a correction: the text is replaced by the value now stored, and the focus
    // goes back so that the user notices.
    ShowResolution();
    Item(IDC_PAPER_RESOLUTION).Focus();
}

// The list then opens on the stored resolution, when it is one of its entries.
void CPaperPage::ShowResolution() const
{
    Combo(IDC_PAPER_RESOLUTION).SelectOrShow(FormatText(L"%d", PrivatePart().dpi).Text());
}

void CPaperPage::OnLayoutTypeChosen()
{
    const int selection = Combo(IDC_PAPER_LAYOUT_TYPE).Selection();
    // Choosing the current layout again changes nothing and must not mark the sheet as modified.
    if (selection < 0 || selection == ToUnderlying(Layout().type))
        return;
    // Stored first, because ShowLayoutPanel and UpdatePreview both read the type back from the
    // settings.
    Settings().SetInt(L"Paper.LayoutType", selection);
    ShowLayoutPanel();
    UpdatePreview();
    NotifySheetModified();
}

void CPaperPage::SyncNormalPanelFromPreview()
{
    // The preview is the source of this change and already shows it, so only the settings and the
    // numbers in the normal panel have to follow.
    WritePagePlacement(Settings(), m_preview.Layout().placement);
    m_normalPanel.Reload();
}

} // namespace

Owned<CSettingsPage> CreatePaperPage(const PageSite& site)
{
    return MakeOwned<CPaperPage>(site);
}
