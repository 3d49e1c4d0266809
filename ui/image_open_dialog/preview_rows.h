// What the preview's list tells about a file and about the image in it.
#pragma once

#include "imaging/registry/image_file.h"
#include "ui/image_open_dialog/result_list_view.h"

enum class PathKind
{
    Missing,
    Folder,
    File,
};

// Adds nothing for a path that is missing.
PathKind AddFileRows(ResultListView& list, const wchar_t* path, const CUiLanguage* language);

// The format, and what is known of the first page without decoding it.
void AddImageRows(ResultListView& list, const CImageFile& reader, const CUiLanguage* language);

// What the page has for a property that its format describes; empty when there is nothing to show.
CStrBufW FormatProperty(const CImagePage& page, const FormatParamEntry& entry, const CUiLanguage* language);
