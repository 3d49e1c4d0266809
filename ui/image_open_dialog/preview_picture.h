// The picture that the preview shows of a file: how it is decoded, and how large it is kept and drawn.
#pragma once

#include "foundation/windows/win32.h"
#include "imaging/registry/image_file.h"

// A large picture is kept at 800 x 600 at most; others keep their size.
SIZE PreviewPageSize(SIZE picture);

// Centred in the view, and shrunk to fit it if need be.
RECT PlacePicture(SIZE picture, const RECT& client);

// Decodes the first page of an open reader and takes it out of that, at the size of PreviewPageSize unless it is a
// vector picture. The reader's progress callback hears of the work and can cancel it.
ResultCode DecodePreviewPage(CImageFile& reader, OwnedPage& page);
