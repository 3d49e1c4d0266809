// The layout that the image open dialog can keep in the registry from one use to the next.
#pragma once

#include "foundation/windows/win32.h"

#include <cstdint>

// The inside of the preview, in pixels.
struct PaneLayout
{
    static constexpr int32_t kUnknown = -1;

    int32_t splitterPosition = kUnknown;
    int32_t firstColumnWidth = kUnknown;
    int32_t secondColumnWidth = kUnknown;
};

// Rectangles are in screen pixels, and empty when unknown.
struct OpenDialogState
{
    BOOL previewShown = TRUE;
    RECT previewRect = {};
    RECT dialogRect = {};
    PaneLayout layout;
};

// A value that is missing, or has another type or size, gives its default.
OpenDialogState ReadOpenDialogState(HKEY root, const wchar_t* path);
void WriteOpenDialogState(HKEY root, const wchar_t* path, const OpenDialogState& state);
