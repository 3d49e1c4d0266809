#include "ui/helpers/font_list.h"

#include "foundation/memory/owned.h"
#include "foundation/windows/gdi.h"
#include "ui/helpers/texts.h"

namespace
{

// The OS/2 table's fsType. Where a more generous bit is set beside the restriction, that one holds.
constexpr UINT kLicenceBits = 0x7;
constexpr UINT kRestrictedLicence = 0x2;

constexpr wchar_t kVerticalFacePrefix = L'@';

struct Enumeration
{
    FontList& fonts;
    HDC dc;
};

bool IsEmbeddingRestricted(HDC dc, const LOGFONTW& face)
{
    const UniqueFont font(CreateFontIndirectW(&face));
    const ScopedSelect selected(dc, font.Get());
    const UINT size = font ? GetOutlineTextMetricsW(dc, 0, nullptr) : 0;
    const CMemBlock block(size < sizeof(OUTLINETEXTMETRICW) ? 0 : size);
    auto* const metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(block.Data());
    return metrics && GetOutlineTextMetricsW(dc, size, metrics) &&
           (metrics->otmfsType & kLicenceBits) == kRestrictedLicence;
}

int CALLBACK AddFace(const LOGFONTW* face, const TEXTMETRICW* metrics, DWORD type, LPARAM context)
{
    const auto& [fonts, dc] = *reinterpret_cast<Enumeration*>(context);
    FontListEntry entry;
    StrCopyNW(entry.name, face->lfFaceName, LF_FACESIZE);
    if (!(type & (DEVICE_FONTTYPE | TRUETYPE_FONTTYPE)) || entry.name[0] == kVerticalFacePrefix ||
        PtrArrayFindTextW(fonts, entry.name) >= 0)
        return TRUE;

    if (!(metrics->tmPitchAndFamily & TMPF_TRUETYPE))
        entry.kind |= FontKind::NotTrueType;
    if (IsEmbeddingRestricted(dc, *face))
        entry.kind |= FontKind::EmbeddingRestricted;
    static_cast<void>(fonts.Append(entry)); // without memory the face is missing from the list
    return TRUE;
}

} // namespace

void EnumInstalledFonts(FontList& fonts)
{
    const ClientDc screen;
    Enumeration enumeration = {fonts, screen.Get()};
    LOGFONTW everyFace = {};
    everyFace.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(screen.Get(), &everyFace, AddFace, reinterpret_cast<LPARAM>(&enumeration), 0);
    SortTextPtrArrayW(fonts);
}
