/*
 * Compresses interleaved 8-bit rows to JPEG 2000 with OpenJPEG and passes the result to the sink's
 * Write and SeekOut. Encode checks its arguments, has the pixels split into one plane for each
 * component, derives the settings from that image and runs the codec. The codec's stream callbacks
 * lead back to an Output, which remembers a sink failure so that Encode can tell it from a refusal
 * by the library.
 */
#include "codecs/jpeg2000/jp2_io.h"
#include "codecs/jpeg2000/openjpeg/library.h"
#include "foundation/checked.h"

#include <array>

namespace
{

constexpr uint32_t kColours = 3;

// The library's output stream. Its positions count from where the sink stood at first.
class Output
{
public:
    explicit Output(CJp2Io& sink) : m_sink(sink) {}

    bool HasFailed() const { return m_failed; }

    opj_stream_t* OpenStream()
    {
        opj_stream_t* stream = opj_stream_create(openjpeg::kStreamBufferSize, OPJ_STREAM_WRITE);
        // The stream keeps this address, so the Output must stay in place for as long as the
        // stream is used.
        opj_stream_set_user_data(stream, this, nullptr);
        opj_stream_set_write_function(stream, [](void* data, OPJ_SIZE_T count, void* self) {
            const bool written = static_cast<Output*>(self)->Write({static_cast<uint8_t*>(data), count});
            return written ? count : static_cast<OPJ_SIZE_T>(-1);
        });
        opj_stream_set_seek_function(stream, [](OPJ_OFF_T position, void* self) -> OPJ_BOOL {
            return static_cast<Output*>(self)->MoveTo(position);
        });
        opj_stream_set_skip_function(stream, [](OPJ_OFF_T count, void* self) -> OPJ_OFF_T {
            auto& output = *static_cast<Output*>(self);
            return output.MoveTo(output.m_position + count) ? count : -1;
        });
        return stream;
    }

private:
    bool Write(ByteSpan data)
    {
        // After a failure the sink is given nothing more, though the position still advances.
        m_failed = m_failed || m_sink.Write(data) != data.size();
        m_position += static_cast<int64_t>(data.size());
        m_size = std::max(m_size, m_position);
        return !m_failed;
    }

    // The library skips over the header of a box to fill it in later, but a sink cannot seek beyond its end.
    bool MoveTo(int64_t position)
    {
        constexpr uint8_t kFiller[] = {0};

        // With 100 bytes written, a skip of 8 from the end stays at 100 and writes 8 zeros; a
        // later seek to 85 calls SeekOut with 85 - 108 = -23.
        const int64_t inside = std::min(position, m_size);
        if (inside != m_position)
            m_failed = m_failed || !m_sink.SeekOut(inside - m_position, SeekOrigin::Current);
        m_position = inside;
        while (m_position < position && Write(kFiller))
            continue;
        return !m_failed;
    }

    CJp2Io& m_sink;
    int64_t m_position = 0;
    // The furthest position written; overwriting earlier bytes does not lower it.
    int64_t m_size = 0;
    bool m_failed = false;
};

opj_image_t* MakeImage(uint32_t width, uint32_t height, uint32_t precision, uint32_t components, ByteSpan pixels)
{
    opj_image_cmptparm_t plane{};
    plane.dx = 1;
    plane.dy = 1;
    plane.w = width;
    plane.h = height;
    plane.prec = precision;
    std::array<opj_image_cmptparm_t, kColours> planes{plane, plane, plane};
    opj_image_t* image =
        opj_image_create(components, planes.data(), components == kColours ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY);
    image->x1 = width;
    image->y1 = height;
    // 1 for bi-level, 255 for 8 bits; larger pixel values are cut to this.
    const auto highest = static_cast<uint8_t>((1u << precision) - 1);
    for (uint32_t component = 0; component < components; ++component)
    {
        int32_t* sample = image->comps[component].data;
        // Reverses B,G,R: of three components, the first plane takes bytes 2, 5, 8 and the last 0,
        // 3, 6. `pixels` must hold exactly width * height * components bytes, or `sample` would
        // run past its plane.
        for (size_t at = components - 1 - component; at < pixels.size(); at += components)
            *sample++ = std::min(pixels[at], highest);
    }
    return image;
}

opj_cparameters_t MakeParameters(const opj_image_t& image, uint32_t rate)
{
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_mct = image.numcomps == kColours;
    parameters.tcp_numlayers = 1;
    parameters.cp_disto_alloc = 1;
    // The library expects a compression ratio: a rate of 25 gives 100 / 25 = 4. At kLosslessRate
    // the default stays, and 0 counts as 1.
    if (rate < CJp2Io::kLosslessRate)
        parameters.tcp_rates[0] = float{CJp2Io::kLosslessRate} / static_cast<float>(std::max(rate, 1u));

    // The lowest resolution must still have a sample. The wavelet makes a bi-level image larger, and a noisy one
    // larger than the library's buffer.
    const bool bilevel = image.comps[0].prec == 1;
    // Each further resolution halves the sides: a shorter side of 5 allows 3 (5, 3, 2).
    const auto possible = bilevel ? 1 : static_cast<int>(std::bit_width(std::min(image.x1, image.y1)));
    parameters.numresolution = std::min(parameters.numresolution, possible);
    return parameters;
}

bool Compress(opj_image_t& image, Jp2Format format, uint32_t rate, Output& output)
{
    opj_stream_t* stream = output.OpenStream();
    opj_codec_t* codec = opj_create_compress(format == Jp2Format::Jp2File ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    opj_cparameters_t parameters = MakeParameters(image, rate);
    // Stops at the first step that fails.
    return opj_setup_encoder(codec, &parameters, &image) && opj_start_compress(codec, &image, stream) &&
           opj_encode(codec, stream) && opj_end_compress(codec, stream);
}

} // namespace

ResultCode CJp2Io::Encode(Jp2Format format, uint32_t width, uint32_t height, uint32_t bits, uint32_t components,
                          ByteSpan pixels, uint32_t rate)
{
    if (pixels.empty())
        return kCodecInvalidArgument;
    if ((bits != 1 && bits != 8 && bits != 24) || (components != 1 && components != kColours) ||
        format >= Jp2Format::Neither)
        return kCodecUnsupportedFormat;
    // Surplus pixels are accepted but cut off below; too few are refused.
    const auto size = CheckedProduct(width, height, components);
    if (!size || *size == 0 || *size > pixels.size())
        return kCodecInvalidArgument;

    return CatchOutOfMemory(kCodecOutOfMemory, [&] {
        LibraryHeap heap;
        const LibraryHeap::Use use(heap);
        Output output(*this);
        opj_image_t* image = MakeImage(width, height, bits == 1 ? 1 : 8, components, pixels.first(*size));
        const bool compressed = image && Compress(*image, format, rate, output);
        // Tested first, since a sink failure can make the compression fail too and would otherwise
        // be reported as an unsupported format.
        if (output.HasFailed())
            return kIoWriteFault;
        return compressed ? kCodecOk : kCodecUnsupportedFormat;
    });
}
