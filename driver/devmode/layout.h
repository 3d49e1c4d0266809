// The DEVMODE in which the printer's settings travel through Windows: the public DEVMODEW, then our private part.
// The spooler and job files store both, so every offset is fixed.
#pragma once

#include "foundation/bytes.h"
#include "foundation/windows/win32.h"

#include <algorithm>
#include <cstddef>

inline constexpr wchar_t kDefaultDeviceName[] = L"PDF-Quillet 4.0 for Varek";
inline constexpr wchar_t kCurrentProfileName[] = L"Current";

enum class MeasureUnit : uint32_t
{
    Inches,
    Millimetres,
    Points,
};

// Lengths are in tenths of a millimetre. A new one holds the template's values.
struct DrvPrivateDevmode
{
    static constexpr uint32_t kSignature = FourCcBe("PQLD");
    static constexpr uint32_t kVersion = 4;
    static constexpr int kNameSize = 260;

    uint32_t signature = kSignature;
    uint32_t version = kVersion;
    uint32_t advancedMode = 1; // 0 when the settings dialog shows its simple pages
    uint32_t reserved = 0;
    int32_t customWidth = 2100;
    int32_t customHeight = 2970;
    int32_t margin = 0;
    int32_t dpi = 300;
    int32_t scale = 100; // percent
    MeasureUnit units = MeasureUnit::Millimetres;
    wchar_t profileName[kNameSize] = {};     // comes from outside: read it through ProfileName()
    wchar_t applicationName[kNameSize] = {}; // when not empty, names the printing application in job files

    // "Current" in the place of a name that is empty or no valid profile name. Need not be terminated.
    std::wstring_view ProfileName() const;
    void SetProfileName(std::wstring_view name);
};

struct DrvDevmode
{
    DEVMODEW publicPart;
    DrvPrivateDevmode privatePart;
};

static_assert(sizeof(DEVMODEW) == 220 && sizeof(DrvPrivateDevmode) == 1080 && sizeof(DrvDevmode) == 1300);
static_assert(offsetof(DrvPrivateDevmode, customWidth) == 16 && offsetof(DrvPrivateDevmode, units) == 36);
static_assert(offsetof(DrvPrivateDevmode, profileName) == 40 && offsetof(DrvPrivateDevmode, applicationName) == 560);

// A4, portrait, colour, 300 dpi.
extern const DrvDevmode kDevmodeTemplate;

// The private part that follows dmSize bytes of `devmode`; null unless it is ours and of this version.
const DrvPrivateDevmode* FindPrivateDevmode(const DEVMODEW* devmode);
DrvPrivateDevmode* FindPrivateDevmode(DEVMODEW* devmode);

// The limits within which a validated DEVMODE holds its paper and resolution. Paper sides are in tenths of a
// millimetre: half an inch to 200 inches.
inline constexpr int32_t kShortestPaperSide = 127;
inline constexpr int32_t kLongestPaperSide = 50800;
inline constexpr int32_t kLowestDpi = 50;
inline constexpr int32_t kHighestDpi = 2400;

constexpr int32_t ClampPaperSide(int32_t length)
{
    return std::clamp(length, kShortestPaperSide, kLongestPaperSide);
}

constexpr SIZE ClampPaperSize(SIZE size)
{
    return {ClampPaperSide(size.cx), ClampPaperSide(size.cy)};
}

// The public fields are signed shorts, which every other reader takes as they are. Longer paper, up to 50800, lives on
// in the private part alone, and the public field then stands at its limit.
inline constexpr int32_t kLargestPublicPaperLength = INT16_MAX;

inline void SetPublicPaperSize(DEVMODEW& devmode, SIZE size)
{
    devmode.dmPaperWidth = static_cast<short>(std::clamp<int32_t>(size.cx, 0, kLargestPublicPaperLength));
    devmode.dmPaperLength = static_cast<short>(std::clamp<int32_t>(size.cy, 0, kLargestPublicPaperLength));
}

// Read without sign: a DEVMODE that the spooler kept may hold a length above the limit that way.
inline int32_t PaperWidthOf(const DEVMODEW& devmode)
{
    return static_cast<uint16_t>(devmode.dmPaperWidth);
}

inline int32_t PaperLengthOf(const DEVMODEW& devmode)
{
    return static_cast<uint16_t>(devmode.dmPaperLength);
}

// A profile's name is the name of its registry key, so a backslash would lead into another profile.
constexpr bool IsValidProfileName(std::wstring_view name)
{
    return name.find(L'\\') == name.npos;
}
