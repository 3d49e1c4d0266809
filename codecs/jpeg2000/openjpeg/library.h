// Owners for OpenJPEG's objects, and the steps that both of its users take to start decoding.
#pragma once

#include "codecs/jpeg2000/memory_source.h"

#include <openjpeg.h>

#include <memory>

namespace openjpeg
{

template <auto Destroy>
struct Deleter
{
    template <typename T>
    void operator()(T* object) const
    {
        Destroy(object);
    }
};

using Codec = std::unique_ptr<opj_codec_t, Deleter<opj_destroy_codec>>;
using Stream = std::unique_ptr<opj_stream_t, Deleter<opj_stream_destroy>>;
using Image = std::unique_ptr<opj_image_t, Deleter<opj_image_destroy>>;
using Samples = std::unique_ptr<int32_t, Deleter<opj_image_data_free>>;

inline constexpr size_t kStreamBufferSize = 8192;

// The library reports exhausted memory as it reports damaged data, and sometimes not at all.
class MemoryWatch
{
public:
    MemoryWatch();

    // Whether an allocation of the library has failed since this watch was made.
    bool RanOut() const;

private:
    uint32_t m_failuresAtStart;
};

enum class Tolerance
{
    Strict,
    Resilient, // decodes what there is of truncated data
};

struct Decoder
{
    // Reads the main header into `image`. The source must outlive the decoder.
    [[nodiscard]] bool Open(CJpxMemorySource& source, OPJ_CODEC_FORMAT format, Tolerance tolerance);

    Stream stream;
    Codec codec;
    Image image;
};

// What turns a component's samples into unsigned ones.
inline int64_t UnsignedOffset(const opj_image_comp_t& component)
{
    return component.sgnd ? int64_t{1} << (component.prec - 1) : 0;
}

} // namespace openjpeg
