// The image types whose colour is stored as JPEG data.
#pragma once

#include "imaging/pixel_format.h"
#include "imaging/properties/keys.h"

#include <optional>

inline constexpr uint8_t kJpegPrecision = 8;
inline constexpr uint8_t kJpegHighPrecision = 12;

// The precision belongs to the key: Rgb8 and Rgb12 share the pixel format Bgr24 and differ only in
// this number.
struct JpegLayout
{
    PixelFormat format;
    uint8_t precision;

    bool operator==(const JpegLayout&) const = default;
};

// Each type and each layout occurs once, so the two lookups below are inverses of each other. A
// repeated layout would make ImageTypeOf answer the first entry only.
inline constexpr std::pair<ImageType, JpegLayout> kJpegTypes[] = {
    {ImageType::Gray8, {PixelFormat::Gray, kJpegPrecision}},
    {ImageType::Gray12, {PixelFormat::Gray, kJpegHighPrecision}},
    {ImageType::GrayAlpha8, {PixelFormat::GrayAlpha, kJpegPrecision}},
    {ImageType::GrayAlpha12, {PixelFormat::GrayAlpha, kJpegHighPrecision}},
    {ImageType::Rgb8, {PixelFormat::Bgr24, kJpegPrecision}},
    {ImageType::Rgb12, {PixelFormat::Bgr24, kJpegHighPrecision}},
    {ImageType::Rgba8, {PixelFormat::Bgra32, kJpegPrecision}},
    {ImageType::Rgba12, {PixelFormat::Bgra32, kJpegHighPrecision}},
};

constexpr std::optional<JpegLayout> JpegLayoutOf(ImageType wanted)
{
    for (const auto& [type, layout] : kJpegTypes)
    {
        if (type == wanted)
            return layout;
    }
    return std::nullopt;
}

// A pair that is not in the table, such as Gray with 16 bits, gives ImageType::None, so callers
// get a value and no error.
constexpr ImageType ImageTypeOf(JpegLayout wanted)
{
    for (const auto& [type, layout] : kJpegTypes)
    {
        if (layout == wanted)
            return type;
    }
    return ImageType::None;
}
