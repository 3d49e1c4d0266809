// Pictures from the resources of a module, decoded by the imaging library.
#pragma once

#include "foundation/windows/win32.h"
#include "imaging/page/image_page.h"

inline constexpr wchar_t kPngResourceType[] = L"PNG";

// Null when the resource is missing or does not decode.
OwnedPage LoadResourceImage(HMODULE module, int id, const wchar_t* type);

inline OwnedPage LoadPngResourcePage(int id)
{
    return LoadResourceImage(ThisModule(), id, kPngResourceType);
}

inline SIZE PictureSize(const CImagePage& page)
{
    return {static_cast<LONG>(page.info.Width()), static_cast<LONG>(page.info.Height())};
}
