#include "settings_ui/about/about_page.h"

#include "imaging/gdi/page_drawing.h"
#include "resources/about/ids.h"
#include "settings_ui/about/host_links.h"
#include "settings_ui/frame/messages.h"
#include "settings_ui/frame/sheet_tab.h"
#include "settings_ui/page/fonts.h"
#include "settings_ui/page/themed_panel.h"
#include "ui/drawing/shapes.h"
#include "ui/window/paint.h"

namespace
{

// The texts of this edition.
constexpr wchar_t kHostName[] = L"Varek PDF Halcyra 3.0";
constexpr wchar_t kHomePageLabel[] = L"www.example.com";
constexpr wchar_t kProductAddress[] = L"https://www.example.com/halcyra";
constexpr wchar_t kSupportLabel[] = L"Support for Varek PDF Halcyra 3.0";
constexpr wchar_t kSupportAddress[] = L"https://www.example.com/support";
constexpr wchar_t kDescription[] =
    L"Varek makes software for creating, converting and archiving documents. Its products turn paper and electronic "
    L"files into PDF documents that can be searched, shared and kept for years.";
constexpr PictureAlignment kLogoAlignment = PictureAlignment::HorizontalCentre;

constexpr int kHeaderHeight = 86;
constexpr int kProductPictureSize = 128;
constexpr SIZE kLogoColumn = {240, 125};
constexpr int kLogoGap = 7;
constexpr int kTitleGap = 10;
constexpr int kDescriptionDrop = 30;
constexpr int kNamePoints = 14;
constexpr int kSecondLinePoints = 10;

UniqueFont CreateTitleFont(int points)
{
    const LOGFONTW font = {.lfHeight = FontHeightOfPoints(points),
                           .lfWeight = FW_BOLD,
                           .lfCharSet = DEFAULT_CHARSET,
                           .lfQuality = PROOF_QUALITY,
                           .lfFaceName = L"Tahoma"};
    return UniqueFont(CreateFontIndirectW(&font));
}

CStrBufW VersionText(const wchar_t* name)
{
    return GetModuleVersionText(ThisModule(), name).value_or(CStrBufW());
}

int AscentOf(HDC dc, HFONT font)
{
    const ScopedSelect selection(dc, font);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmAscent;
}

} // namespace

CStrBufW FormatVersionLine(const VersionParts& version, const wchar_t* specialBuild, const CUiLanguage& language)
{
    const auto [major, minor, build, revision] = version;
    CStrBufW line = FormatText(L"%s: %d.%d %s %d", language.Translate(L"Version"), major, minor,
                               language.Translate(L"Build"), build);
    if (revision != 0)
        line.Append(FormatText(L".%d", revision));
    if (!TextView(specialBuild).empty())
        line.Append(FormatText(L" [%s]", specialBuild));
    return line;
}

CAboutPage::CAboutPage(const CUiLanguage& language) : CPropertyPageImpl(IDD_ABOUT), m_language(language) {}

MessageResult CAboutPage::ProcessWindowMessage(const Message& message)
{
    switch (message.id)
    {
    case WM_INITDIALOG:
        OnInitDialog();
        return TRUE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        PaintBackground(PaintDc(message).Get(), ClientRect());
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return PaintBehindControl(message);
    case WM_UPDATEUISTATE:
        Invalidate();
        return kNotHandled;
    case kLanguageMessage:
        Retranslate();
        return TRUE;
    default:
        return kNotHandled;
    }
}

void CAboutPage::OnInitDialog()
{
    CTheme::EnableDialogTexture(Handle(), ETDT_ENABLETAB);
    TranslateWindow(&m_language, Handle());
    AttachPictures();
    AttachLinks();
    CreateFonts();
    UpdateTexts();
}

void CAboutPage::AttachPictures()
{
    m_header = LoadPngResourcePage(IDB_ABOUT_HEADER);
    m_body = LoadPngResourcePage(IDB_ABOUT_BODY);

    m_productPicture.SetImage(LoadPngResourcePage(IDB_ABOUT_PRODUCT));
    m_productPicture.SubclassWindow(Item(IDC_ABOUT_PRODUCT_PICTURE));
    m_productPicture.Resize(kProductPictureSize, kProductPictureSize);

    m_logo.SetImage(LoadPngResourcePage(IDB_ABOUT_LOGO));
    m_logo.SubclassWindow(Item(IDC_ABOUT_LOGO));
}

void CAboutPage::AttachLinks()
{
    CStrBufW product = kProductAddress;
    CStrBufW support = kSupportAddress;
    GetHostSupportLink(support);
    GetHostProductLink(product);

    m_homeLink.SubclassWindow(Item(IDC_ABOUT_HOME_LINK));
    m_homeLink.SetHyperLink(product.Text());
    m_supportLink.SubclassWindow(Item(IDC_ABOUT_SUPPORT_LINK));
    m_supportLink.SetHyperLink(support.Text());
}

void CAboutPage::CreateFonts()
{
    m_boldFont = CreateBoldCopy(Font());
    m_nameFont = CreateTitleFont(kNamePoints);
    m_secondLineFont = CreateTitleFont(kSecondLinePoints);
    Item(IDC_ABOUT_NAME).Send(WM_SETFONT, m_nameFont.Get());
    Item(IDC_ABOUT_SECOND_LINE).Send(WM_SETFONT, m_boldFont.Get());
}

void CAboutPage::UpdateTexts()
{
    VersionParts version;
    ParseVersionString(VersionText(L"FileVersion").Text(), version);
    Item(IDC_ABOUT_VERSION).SetText(FormatVersionLine(version, VersionText(L"SpecialBuild").Text(), m_language).Text());

    Item(IDC_ABOUT_SECOND_LINE).SetText(FormatText(L"%s %s", m_language.Translate(L"for"), kHostName).Text());
    Item(IDC_ABOUT_DESCRIPTION).SetText(TranslateOrKeep(kDescription));
    m_homeLink.SetLabel(TranslateOrKeep(kHomePageLabel));
    m_supportLink.SetLabel(TranslateOrKeep(kSupportLabel));
    LayOutTitle();
    LayOutDistributor();
}

// The second line stands to the right of the name, on its baseline.
void CAboutPage::LayOutTitle()
{
    const ClientDc dc(Handle());
    const CWindow name = Item(IDC_ABOUT_NAME);
    const SIZE nameSize = MeasureText(dc.Get(), m_nameFont.Get(), name.Text());
    name.Resize(nameSize.cx, nameSize.cy);

    const CWindow second = Item(IDC_ABOUT_SECOND_LINE);
    const SIZE secondSize = MeasureText(dc.Get(), m_secondLineFont.Get(), second.Text());
    const int drop = AscentOf(dc.Get(), m_nameFont.Get()) - AscentOf(dc.Get(), m_boldFont.Get());
    const RECT nameRect = name.RectInParent();
    second.Move(RectAt(nameRect.right + kTitleGap, nameRect.top + drop, secondSize.cx, secondSize.cy));
}

void CAboutPage::LayOutDistributor()
{
    const RECT picture = m_productPicture.RectInParent();
    const RECT column = RectAt(picture.left, picture.bottom + kLogoGap, kLogoColumn.cx, kLogoColumn.cy);
    m_logo.Show(m_logo.Image() != nullptr);
    if (const CImagePage* logo = m_logo.Image())
    {
        const auto [width, height] = PictureSize(*logo);
        const SIZE size = {std::min(width, kLogoColumn.cx), std::min(height, kLogoColumn.cy)};
        m_logo.Move(AlignPicture(column, size, kLogoAlignment));
    }

    const CWindow description = Item(IDC_ABOUT_DESCRIPTION);
    const RECT line = Item(IDC_ABOUT_SEPARATOR).RectInParent();
    description.Move({std::max(m_homeLink.RectInParent().left, column.right), column.top + kDescriptionDrop, line.right,
                      column.bottom});
    description.Show(!description.Text().IsEmpty());
}

void CAboutPage::Retranslate()
{
    SetTabText(Parent(), TabIndexOf(*this), m_language.Translate(kTitle));
    ReloadDialogTexts(&m_language, Handle(), TemplateId(), Parent());
    UpdateTexts();
    Invalidate();
}

const wchar_t* CAboutPage::TranslateOrKeep(const wchar_t* text) const
{
    const wchar_t* translation = m_language.Translate(text);
    return *translation ? translation : text;
}

void CAboutPage::PaintBackground(HDC target, const RECT& area) const
{
    const RECT whole = RectAt(0, 0, WidthOf(area), HeightOf(area));
    const CMemoryPaintDC buffer(target, &whole);
    const HDC dc = buffer.Get();

    // What the pictures do not cover: they may be missing, or smaller than the page.
    FillRect(dc, &whole, GetSysColorBrush(m_body ? COLOR_WINDOW : COLOR_BTNFACE));
    for (const auto& [picture, top] : {std::pair(m_header.get(), 0), std::pair(m_body.get(), kHeaderHeight)})
    {
        const SIZE size = picture ? PictureSize(*picture) : SIZE{};
        const RECT place = RectAt(0, top, size.cx, size.cy);
        if (RECT part; IntersectRect(&part, &place, &area))
        {
            std::ignore = Page_DrawRectToDC(picture, dc, part.left - area.left, part.top - area.top, WidthOf(part),
                                            HeightOf(part), part.left, part.top - top);
        }
    }
}

MessageResult CAboutPage::PaintBehindControl(const Message& message) const
{
    const CWindow control = message.Control();
    if (!IsButtonOrStatic(control))
        return kNotHandled;
    PaintBackground(message.Dc(), control.RectInParent());
    return KeepDrawnBackground(message.Dc());
}
