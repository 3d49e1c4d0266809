// The watermarks of a profile, in the user's order. Which of them are in use is stored apart, as a text of names.
#pragma once

#include "driver/settings/watermark_record.h"
#include "foundation/memory/owned_array.h"

using WatermarkList = COwnedArray<WatermarkRecord>;

// Ends each name in that text, so no name may contain it.
inline constexpr wchar_t kWatermarkNameEnd = L';';

// For `placementNames` see WatermarkRecord::LoadFromNode. When memory runs out both mark the tree as incomplete, so
// that a part of the list does not replace the stored one.
void LoadWatermarks(WatermarkList& list, ParamRef profile, std::span<const wchar_t* const> placementNames);
void SaveWatermarks(const WatermarkList& list, ParamRef profile);

inline void SetWatermarkFlag(WatermarkRecord& record, WatermarkFlags flag, bool set)
{
    record.flags = set ? record.flags | flag : record.flags & ~flag;
}
