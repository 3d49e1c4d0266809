// What a page does with the enhanced metafile that it holds. The picture is played at the page's width and height.
#pragma once

#include "imaging/formats/metafile/metafile_formats.h"

// Null is accepted.
ResultCode MetaPic_FillHandler(VectorHandlerTable* handler);

// The target has the picture's size. Where nothing is drawn it takes the background, with alpha 0 if it has alpha.
ResultCode MetaPic_RenderRgb(const PageInfo& picture, PageInfo& target, Colour background, ProgressRecord& progress);
ResultCode MetaPic_RenderAlpha(const PageInfo& picture, PageInfo& target, Colour background, ProgressRecord& progress);
ResultCode MetaPic_RenderMono(const PageInfo& picture, PageInfo& target, Colour background, ProgressRecord& progress);
