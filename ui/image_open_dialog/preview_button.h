// The button in the file dialog's own toolbar that shows and hides the preview.
#pragma once

#include "ui/window/window.h"

inline constexpr int kTogglePreviewCommand = 65000;

// The toolbar beside the folder list, not the places bar. Null when the dialog has none.
CWindow FindFileDialogToolbar(CWindow fileDialog);

// False, with nothing added, when there is no toolbar or it cannot take the picture.
bool AddToolbarButton(CWindow toolbar);
void UpdateToolbarButton(CWindow toolbar, bool checked, const wchar_t* tip);
