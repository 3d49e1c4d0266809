// The codes with which the JPEG decoder and its parts hand control back.
#pragma once

#include "codecs/codec_results.h"

inline constexpr ResultCode kJpegNeedInput{0x02052711};
inline constexpr ResultCode kJpegOutputFull{0x02052712};
inline constexpr ResultCode kJpegEndOfImage{0x02052713};

// These never leave the decoder.
inline constexpr ResultCode kJpegMarkerReached{0x02052714};
inline constexpr ResultCode kJpegRestartDue{0x02052716};
inline constexpr ResultCode kJpegTablesCutShort{0x42052711};
