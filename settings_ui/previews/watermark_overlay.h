// Composes a watermark as the preview lays it over its page: a Bgra32 page that stands for the whole paper.
#pragma once

#include "imaging/page/page_api.h"
#include "settings_ui/previews/watermark_layout.h"

struct WatermarkThumbnail
{
    OwnedPage page;        // at most 250 x 250 pixels; null without a picture
    SIZE pictureSize = {}; // of the file's picture
};

// Empty when the file cannot be read.
WatermarkThumbnail LoadWatermarkThumbnail(const wchar_t* path);

// Both take a record that is WithinLimits and the overlay's size, and answer null when nothing can be drawn.
OwnedPage ComposePictureOverlay(const WatermarkRecord& record, const WatermarkThumbnail& thumbnail, SIZE size);
OwnedPage ComposeTextOverlay(const WatermarkRecord& record, SIZE size);
