// The list of file kinds that an open dialog offers for the readable formats.
#pragma once

#include "imaging/registry/img_lib.h"

class CUiLanguage;

enum class FilterOptions : uint32_t
{
    None = 0,
    NoRaster = 1,
    NoVector = 2,
    OnlyMultiPage = 8,
    OnlySinglePage = 16,
};
DEFINE_FLAG_OPERATORS(FilterOptions)

// Pairs of terminated texts, label and patterns, closed by an empty text. A success is the count of characters with
// that last terminator: those written, or those needed when there is no buffer.
ResultCode ImgLib_BuildFilterString(const CImgLib& registry, wchar_t* buffer, uint32_t bufferSize,
                                    FilterOptions options, const CUiLanguage* language);
