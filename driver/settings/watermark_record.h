// One watermark as its dialog edits it; the tree keeps it as an item of "WatermarksItems".
#pragma once

#include "driver/devmode/layout.h"
#include "driver/settings/tree/param_tree.h"

enum class WatermarkFlags : uint32_t
{
    None = 0,
    InUse = 0x1,
    OnBackground = 0x2,
    View = 0x4,
    Export = 0x8,
    Print = 0x10,
};
DEFINE_FLAG_OPERATORS(WatermarkFlags)

enum class WatermarkType : uint32_t
{
    Text,
    Graphic,
};

enum class WatermarkPlacement : uint32_t
{
    AllPages,
    FirstPage,
    LastPage,
    EvenPages,
    OddPages,
    Range,
};

// Lengths are in tenths of a millimetre; the two units only say how the dialog shows them, and are not stored.
struct WatermarkRecord : CMemObject
{
    // Bits 0-1 are left, centre or right; bits 4-5 top, middle or bottom.
    static constexpr uint32_t kAlignCentred = 0x11;

    CStrBufW name;
    WatermarkFlags flags = WatermarkFlags::View | WatermarkFlags::Export | WatermarkFlags::Print;
    WatermarkType type = WatermarkType::Text;
    CStrBufW fontName = L"Arial";
    bool fontBold = false;
    bool fontItalic = false;
    bool fontOutline = false;
    COLORREF color = RGB(0, 0, 0);
    int32_t fontSize = 12;
    bool autoFontSize = true;
    CStrBufW text = L"PDF-Quillet 4.0";
    CStrBufW fileName;
    int32_t width = 1000;
    int32_t height = 1000;
    MeasureUnit sizeUnit = MeasureUnit::Millimetres;
    COLORREF transColor = RGB(255, 255, 255);
    bool transparent = false;
    bool keepAspect = true;
    bool fit = false;
    uint32_t align = kAlignCentred;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    MeasureUnit offsetUnit = MeasureUnit::Millimetres;
    int32_t rotate = 0;    // degrees
    int32_t opacity = 100; // percent
    WatermarkPlacement placeType = WatermarkPlacement::AllPages;
    CStrBufW range;

    void SaveToNode(ParamRef item) const;

    // A range that is exactly one of `placementNames` stands for the placement with that index.
    void LoadFromNode(ParamRef item, std::span<const wchar_t* const> placementNames = {});
};
