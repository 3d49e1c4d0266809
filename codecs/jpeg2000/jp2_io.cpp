#include "codecs/jpeg2000/jp2_io.h"

#include "codecs/jpeg2000/jp2_delivery.h"
#include "codecs/jpeg2000/openjpeg/library.h"
#include "codecs/jpeg2000/syntax.h"
#include "foundation/memory/array.h"

#include <array>

namespace
{

// The library must know how long its input is, which Read and Seek cannot tell.
bool ReadToEnd(Jp2ByteSource& source, ByteBuffer& data)
{
    std::array<uint8_t, openjpeg::kStreamBufferSize> piece;
    for (;;)
    {
        const uint32_t count = source.ReadFully(piece);
        if (!data.AppendRange({piece.data(), count}))
            return false;
        if (count < piece.size())
            return true;
    }
}

} // namespace

Jp2Format CJp2Io::Identify()
{
    std::array<uint8_t, sizeof jp2::kSignature> start;
    ByteReader in({start.data(), ReadFully(start)}, kCodecInvalidFormat);
    if (jp2::StartsWithSignature(in.Rest()))
        return Jp2Format::Jp2File;
    const bool isCodestream = in.Be<uint16_t>() == jp2::kMarkerSoc && in.Be<uint16_t>() == jp2::kMarkerSiz;
    return isCodestream ? Jp2Format::Codestream : Jp2Format::Neither;
}

ResultCode CJp2Io::ReadHeader(Jp2Header& header)
{
    if (Failed(ProbeJpeg2000Header(*this, header)))
        return kCodecInvalidFormat;
    if (header.colourSpace == kJp2ColourSrgb)
        header.SetSrgb();
    return kCodecOk;
}

ResultCode CJp2Io::Decode()
{
    Jp2Header announced;
    if (!Seek(0, SeekOrigin::Begin) || Failed(ReadHeader(announced)) || !Seek(0, SeekOrigin::Begin))
        return kCodecInvalidFormat;
    ByteBuffer data;
    if (!ReadToEnd(*this, data))
        return kCodecOutOfMemory;

    // The JP2 codec expands palettes and puts the channels in order.
    const OPJ_CODEC_FORMAT format = announced.isCodestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2;
    return CatchOutOfMemory(kCodecOutOfMemory, [&] {
        CJpxMemorySource source(data.Span());
        openjpeg::Decoder decoder;
        if (!decoder.Open(source, format, openjpeg::Tolerance::Strict) || !decoder.DecodeImage())
            return kCodecInvalidFormat;
        return DeliverImage(decoder.Image(), announced, *this);
    });
}
