// Brightness, contrast and gamma, applied through a table for each channel.
#pragma once

#include "imaging/page_info.h"

struct ToneSettings
{
    double brightness = 0; // held to -255 .. 255
    double contrast = 1;   // held to 0 .. 2
    double gamma = 1;      // held to 0.125 .. 8
};

// A grey page takes the blue settings.
struct ChannelTones
{
    ToneSettings red;
    ToneSettings green;
    ToneSettings blue;
};

using ToneCurve = std::array<uint8_t, 256>;

ToneCurve BuildToneCurve(const ToneSettings& settings);

// Maps one byte of each of `count` pixels that lie `step` bytes apart.
void ApplyToneCurve(uint8_t* bytes, uint32_t count, uint32_t step, const ToneCurve& curve);

// Alpha is kept. An indexed page has its palette adjusted, so the rectangle must then be null or the whole picture.
using ToneRoutine = ResultCode (*)(PageInfo& page, const Rect* rect, const ChannelTones& tones,
                                   ProgressRecord& progress);

ToneRoutine SelectToneRoutine(PixelFormat format, PixelFormat& needed);
