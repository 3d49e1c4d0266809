// How the JPEG 2000 kit, our layer over OpenJPEG, and the renderer report errors. The library's warnings and texts are
// dropped, and exhausted memory is std::bad_alloc.
#pragma once

#include <cstdint>

namespace jpx
{

enum class KitError : uint32_t
{
    BadData = 1,
    NoChannels = 3,
    TooManyColourChannels = 4,
    RegionOutsideImage = 9,
    RendererBusy = 0x10010701,
};

} // namespace jpx
