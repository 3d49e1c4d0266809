#include "settings_ui/dialogs/header_footer_dialog.h"

#include "resources/headers_footers/ids.h"
#include "settings_ui/page/macro_menu.h"
#include "ui/controls/color_picker_popup.h"
#include "ui/helpers/dialog_items.h"

namespace
{

enum ButtonPicture
{
    kFontPicture,
    kColorPicture,
    kMacroPicture,
};

constexpr SIZE kPictureSize = {18, 18};

LOGFONTW DescribeScreenFont(const HeaderFooterItem& item)
{
    constexpr int kTenthsOfPointPerInch = 720;
    const int dotsPerInch = GetDeviceCaps(ClientDc().Get(), LOGPIXELSY);
    return item.DescribeFont(-MulDiv(item.ShownFontSize(), dotsPerInch, kTenthsOfPointPerInch));
}

// Either part of the button will do.
bool IsPressOf(const Message& message, int buttonId)
{
    return message.IsCommand(buttonId) || message.IsNotification(buttonId, kButtonDropDown);
}

} // namespace

CHeaderFooterDialog::CHeaderFooterDialog(const HeaderFooterSet& items, PageEdge edge, const CUiLanguage* language)
    : CSettingsDialog(IDD_HEADER_FOOTER, language), m_items(items), m_edge(edge)
{
}

MessageResult CHeaderFooterDialog::ProcessWindowMessage(const Message& message)
{
    for (int section = 0; section < kSectionCount; ++section)
    {
        if (const MessageResult result = OnSectionMessage(message, section))
            return result;
    }
    return CSettingsDialog::ProcessWindowMessage(message);
}

MessageResult CHeaderFooterDialog::OnSectionMessage(const Message& message, int section)
{
    if (message.id == WM_CTLCOLOREDIT && message.Control() == m_sections[section].field)
    {
        SetTextColor(message.Dc(), m_items[section].ShownColor());
        SetBkColor(message.Dc(), GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    if (message.IsCommand(IDC_SECTION_LEFT_FONT + section))
        PickFont(section);
    else if (IsPressOf(message, IDC_SECTION_LEFT_COLOR + section))
        PickColor(section);
    else if (IsPressOf(message, IDC_SECTION_LEFT_MACRO + section))
        InsertMacroFromMenu(m_sections[section].macroButton, m_sections[section].field, PageMacro::Offer, Language());
    else
        return kNotHandled;
    return 0;
}

void CHeaderFooterDialog::OnInitDialog()
{
    Item(IDC_SECTIONS_GROUP).SetText(Translate(m_edge == PageEdge::Header ? L"Header" : L"Footer"));
    m_pictures.LoadPng(IDB_HEADER_FOOTER_BUTTONS, kPictureSize);
    for (int section = 0; section < kSectionCount; ++section)
    {
        const auto attach = [&](CThemedButton& button, int leftId, ButtonPicture picture) {
            button.SubclassWindow(Item(leftId + section));
            button.SetImage(&m_pictures, picture);
        };
        SectionControls& controls = m_sections[section];
        attach(controls.fontButton, IDC_SECTION_LEFT_FONT, kFontPicture);
        attach(controls.colorButton, IDC_SECTION_LEFT_COLOR, kColorPicture);
        attach(controls.macroButton, IDC_SECTION_LEFT_MACRO, kMacroPicture);
        controls.fontButton.SetDropDownArrow(false);
        controls.field = Item(IDC_SECTION_LEFT_TEXT + section);
        ShowFont(section);
        controls.field.SetText(m_items[section].value.Text());
    }
}

bool CHeaderFooterDialog::OnOk()
{
    for (int section = 0; section < kSectionCount; ++section)
        m_items[section].value = GetDlgItemTextTrimmedW(Handle(), IDC_SECTION_LEFT_TEXT + section);
    return true;
}

void CHeaderFooterDialog::ShowFont(int section)
{
    const LOGFONTW description = DescribeScreenFont(m_items[section]);
    UniqueFont font(CreateFontIndirectW(&description));
    m_sections[section].field.Send(WM_SETFONT, font.Get(), TRUE);
    m_sections[section].font = std::move(font);
}

void CHeaderFooterDialog::PickFont(int section)
{
    HeaderFooterItem& item = m_items[section];
    LOGFONTW description = DescribeScreenFont(item);
    CHOOSEFONTW request = {.lStructSize = sizeof request,
                           .hwndOwner = Handle(),
                           .lpLogFont = &description,
                           .Flags = CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS | CF_EFFECTS | CF_TTONLY | CF_NOSCRIPTSEL |
                                    CF_NOVERTFONTS};
    if (!ChooseFontW(&request))
        return;
    item.font = description.lfFaceName;
    item.fontBold = description.lfWeight >= FW_SEMIBOLD;
    item.fontItalic = description.lfItalic != 0;
    item.fontSize = request.iPointSize; // lfHeight is in whole pixels, which would turn 10 points into 9.7
    ShowFont(section);
}

void CHeaderFooterDialog::PickColor(int section)
{
    const RECT button = m_sections[section].colorButton.ScreenRect();
    const std::optional<COLORREF> picked =
        CColorPickerPopup::RunModal({.corner = {button.left, button.bottom},
                                     .colour = m_items[section].ShownColor(),
                                     .owner = Handle(),
                                     .moreColorsText = Translate(L"More Colors...")});
    if (!picked)
        return;
    m_items[section].color = *picked;
    m_sections[section].field.Invalidate();
}
