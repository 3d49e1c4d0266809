// The grid of the Watermarks page: its columns, and how a row shows a record.
#pragma once

#include "driver/settings/watermark_record.h"
#include "foundation/language/ui_language.h"
#include "ui/grid/list_ctrl.h"

#include <array>

// One for each WatermarkPlacement but Range. They last until the language changes.
using PlacementNames = std::array<const wchar_t*, ToUnderlying(WatermarkPlacement::Range)>;
PlacementNames TranslatePlacementNames(const CUiLanguage* language);

class CWatermarkGrid : public CListCtrl
{
public:
    // Column ids.
    enum Column
    {
        kInUse,
        kName,
        kPrintOn,
        kOnBackground,
        kView,
        kExport,
        kPrint,
        kColumnCount,
    };

    void Attach(HWND control);

    // Sets the headers and the choices of "Print On". The rows have to be shown again afterwards.
    void SetLanguage(const CUiLanguage* language);

    void ShowRecord(int row, const WatermarkRecord& record);

    // Copies what the user made of one cell into the record.
    void ReadCell(int row, int columnId, WatermarkRecord& record) const;
};
