/*
 * Moves a watermark between its record and its tree item. One list of fields serves both
 * directions, with a writer passed over it for saving and a reader for loading, so a key added
 * there is both stored and read.
 */
#include "driver/settings/watermark_record.h"

#include "driver/settings/record_fields.h"

namespace
{

// Record is deduced as const when saving and as mutable when loading.
template <typename Record, typename Transfer>
void TransferFields(Record& record, Transfer&& transfer)
{
    transfer(L"Name", record.name);
    transfer(L"Flags", record.flags);
    transfer(L"Type", record.type);
    transfer(L"FontName", record.fontName);
    transfer(L"FontBold", record.fontBold);
    transfer(L"FontItalic", record.fontItalic);
    transfer(L"FontOutline", record.fontOutline);
    transfer(L"Color", record.color);
    transfer(L"FontSize", record.fontSize);
    transfer(L"AutoFontSize", record.autoFontSize);
    transfer(L"Text", record.text);
    transfer(L"FileName", record.fileName);
    transfer(L"Width", record.width);
    transfer(L"Height", record.height);
    transfer(L"TransColor", record.transColor);
    transfer(L"Transparent", record.transparent);
    transfer(L"KeepAspect", record.keepAspect);
    transfer(L"Fit", record.fit);
    transfer(L"Align", record.align);
    transfer(L"OffsetX", record.offsetX);
    transfer(L"OffsetY", record.offsetY);
    transfer(L"Rotate", record.rotate);
    transfer(L"Opacity", record.opacity);
    transfer(L"PlaceType", record.placeType);
    transfer(L"Range", record.range);
}

} // namespace

void WatermarkRecord::SaveToNode(ParamRef item) const
{
    TransferFields(*this, FieldWriter{item});
}

void WatermarkRecord::LoadFromNode(ParamRef item, std::span<const wchar_t* const> placementNames)
{
    // Kept as a named object because its `complete` flag is read after the transfer.
    FieldReader reader{item};
    TransferFields(*this, reader);
    if (!reader.complete && item)
        item.Node()->MarkTreeIncomplete(); // or the texts that were lost would be saved over the stored ones
    if (placeType != WatermarkPlacement::Range)
        return;
    // The index found is cast to the enum, so the names must follow its order: a range equal to
    // the name at index 1 becomes FirstPage. The comparison is exact, and without a match the
    // placement stays Range.
    const auto named = std::ranges::find(placementNames, range.View(), [](const wchar_t* n) { return TextView(n); });
    if (named != placementNames.end())
        placeType = static_cast<WatermarkPlacement>(named - placementNames.begin());
}
