// The derived codecs, each of which is private to its file. Null when memory is out.
#pragma once

#include "imaging/formats/tiff/compression/tiff_codec.h"

Owned<TiffCodec> MakeTiffFaxCodec(const TiffDirectory& directory);
Owned<TiffCodec> MakeTiffLzwCodec(const TiffDirectory& directory);
Owned<TiffCodec> MakeTiffDeflateCodec(const TiffDirectory& directory);
Owned<TiffCodec> MakeTiffPackBitsCodec(const TiffDirectory& directory);
Owned<TiffCodec> MakeTiffThunderScanCodec(const TiffDirectory& directory);
Owned<TiffCodec> MakeTiffSgiLogCodec(const TiffDirectory& directory);
