// Draws the output sheet as a layout describes it, with its size below.
#pragma once

#include "foundation/language/ui_language.h"
#include "settings_ui/previews/paper_layout.h"

void PaintPaperLayout(HDC dc, const RECT& client, const PaperLayout& layout, HFONT font, const CUiLanguage* language);

// "210.0 x 297.0 mm".
CStrBufW FormatSheetSize(const PaperLayout& layout, const CUiLanguage* language);
