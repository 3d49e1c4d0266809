// Turns an image that OpenJPEG has decoded into the rows that CJp2Io announced.
#pragma once

#include "codecs/jpeg2000/jp2_io.h"

#include <openjpeg.h>

// Hands the rows to `sink`'s Write.
ResultCode DeliverImage(const opj_image_t& image, const Jp2Header& announced, CJp2Io& sink);
