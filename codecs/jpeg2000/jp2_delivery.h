// Turns an image that OpenJPEG has decoded into the rows that CJp2Io announced.
#pragma once

#include "codecs/jpeg2000/jp2_io.h"

#include <openjpeg.h>

// Rows of the image, counted from its top edge, with where the image lies on the canvas.
struct Jp2Rows
{
    uint32_t canvasLeft = 0;
    uint32_t canvasTop = 0;
    uint32_t first = 0;
    uint32_t count = 0;
};

// Hands the rows to `sink`: to Write when `image` spans the whole width, else as pieces to WritePiece. `image` holds
// the samples that cover them: the whole image, or an area of it in the canvas's coordinates.
ResultCode DeliverRows(const opj_image_t& image, const Jp2Header& announced, const Jp2Rows& rows, CJp2Io& sink);
