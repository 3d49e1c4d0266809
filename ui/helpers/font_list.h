// The installed font faces, with what the settings need to know about each.
#pragma once

#include "foundation/memory/array.h"

enum class FontKind : uint32_t
{
    TrueType = 0,
    NotTrueType = 0x1,
    EmbeddingRestricted = 0x2,
    NotInstalled = 0x4, // never listed here: for a name that only a stored setting knows
};
DEFINE_FLAG_OPERATORS(FontKind)

struct FontListEntry
{
    static constexpr int kNameSize = 64;

    wchar_t name[kNameSize] = {};
    FontKind kind = FontKind::TrueType;

    // Lets PtrArrayFindTextW and SortTextPtrArrayW work on a list.
    operator const wchar_t*() const { return name; }
};

using FontList = CArray<FontListEntry>;

// Adds the faces that the list lacks, apart from raster and vertical ones, and sorts it by name.
void EnumInstalledFonts(FontList& fonts);
