/*
 * Feeds one input to the JBIG2, JPEG and JPEG 2000 decoders and reads the rows they give back,
 * through Touch where the rows are at hand. The input's length decides the size of the pieces and
 * the way JBIG2 pages are delivered, so one input always takes the same path. Each target asks for
 * the picture's size before it decodes further, and gives up on a huge one. Decoder errors are
 * normal results here and are mostly dropped.
 */
#include "codecs/jbig2/jbig2_codec.h"
#include "codecs/jpeg/jpeg_decoder.h"
#include "codecs/jpeg2000/jp2_io.h"
#include "codecs/jpeg2000/jpx_decoder.h"
#include "foundation/streams/buffer_stream.h"
#include "tests/fuzz/targets/targets.h"

namespace
{

// The resumable decoders get their input in pieces, whose size varies with the input.
ByteSpan TakePiece(ByteSpan& rest, ByteSpan input)
{
    // A piece has 1 to 509 bytes, never none while input is left, so the feeding loops always
    // advance. An input of 1000 bytes gives 1 + 491 = 492, so the pieces are 492, 492 and 16.
    const ByteSpan piece = rest.first(std::min(rest.size(), 1 + input.size() % 509));
    rest = rest.subspan(piece.size());
    return piece;
}

bool IsHuge(uint32_t width, uint32_t height, uint32_t components = 1)
{
    // The product is taken in 64 bits, as two 32-bit sides can overflow 32. With 3 components the
    // limit is 1048576 / 3 = 349525, so 591 x 591 passes and 592 x 592 is huge. A count of 0 is
    // taken as 1, which avoids a division by zero.
    return uint64_t{width} * height > fuzz::kMostPixels / std::max(components, 1u);
}

class MemoryJp2Io : public CJp2Io
{
public:
    explicit MemoryJp2Io(ByteSpan input) { static_cast<void>(m_stream.AttachForReading(input)); }

    uint32_t Read(MutableByteSpan buffer) override { return ClampToUInt32(m_stream.ReadSome(buffer).Value()); }
    bool Seek(int64_t offset, SeekOrigin origin) override { return Succeeded(m_stream.Seek(origin, offset)); }

    // Reports the whole block as written, so that decoding goes on to the end though nothing is
    // kept.
    uint32_t Write(ByteSpan pixels) override
    {
        fuzz::Touch(pixels);
        return static_cast<uint32_t>(pixels.size());
    }

private:
    CBufferStream m_stream;
};

// Touches each row that the codec hands on.
class TouchingSink final : public Jbig2RowSink
{
public:
    explicit TouchingSink(uint32_t width) : m_rowBytes(PackedBytes(width, 1)) {}

    ResultCode TakeRows(uint32_t, uint32_t count, const uint8_t* rows, uint32_t stride) override
    {
        for (uint32_t y = 0; y < count; ++y, rows += stride)
            fuzz::Touch({rows, m_rowBytes});
        return kOk;
    }

private:
    // The bytes that hold pixels, without the padding that the stride may add: 9 pixels take 2
    // bytes.
    size_t m_rowBytes;
};

} // namespace

// Decodes every page that is not huge, kept whole or handed on a row at a time as the input's length chooses.
void fuzz::Jbig2(ByteSpan input)
{
    CJbig2Codec codec;
    codec.OpenDecoder(AsText(input).starts_with(AsText(kJbig2FileId)) ? Jbig2Input::File : Jbig2Input::Segments);
    for (ByteSpan rest = input; !rest.empty() && codec.Write(TakePiece(rest, input)) == kOk;)
        continue;
    // Called also when a write failed, so that the pages read up to then are still tried below.
    static_cast<void>(codec.EndOfData());

    const bool handOn = input.size() % 2 != 0;
    for (uint32_t index = 0; index < kMostPages; ++index)
    {
        Jbig2PageInfo page;
        // A row byte holds 8 pixels, and the factor 64 lowers the limit to 16384 bytes a page. A
        // page that fails or is too large is passed over, and later ones still get their turn.
        if (Failed(codec.GetPageInfo(index, page)) || IsHuge(Jbig2RowBytes(page.width), page.height, 64))
            continue;
        if (handOn)
        {
            TouchingSink sink(page.width);
            static_cast<void>(codec.DecodePage(index, sink));
            continue;
        }
        static_cast<void>(codec.DecodePage(index));
        if (const uint8_t* rows = codec.GetPageBits(index))
            Touch({rows, size_t{Jbig2RowBytes(page.width)} * page.height});
        // Comes after the touch, which reads the rows through the codec's own pointer.
        codec.ReleasePage(index);
    }
}

void fuzz::Jpeg(ByteSpan input)
{
    const Owned<CJpegDecoder> decoder = MakeOwned<CJpegDecoder>();
    if (!decoder)
        return;
    decoder->SetActionMask(JpegActions::All);
    uint8_t rows[1000];
    ByteSpan rest = input;
    ResultCode result = kJpegNeedInput;
    // The size is asked for on each turn, since the header may come in several pieces.
    while (!IsHuge(decoder->Width(), decoder->Height()))
    {
        // Input is fed only when the decoder asks for it. A full output needs just the buffer set
        // again below; any other result, or a request with no input left, ends the run.
        if (result == kJpegNeedInput && !rest.empty())
            static_cast<void>(decoder->FeedInput(TakePiece(rest, input)));
        else if (result != kJpegOutputFull)
            return;
        decoder->SetOutput(rows);
        result = decoder->Decode();
    }
}

void fuzz::Jpeg2000(ByteSpan input)
{
    CJpxDecoder decoder;
    decoder.SetInput(input);
    const JpxParams& params = decoder.Params();
    if (Succeeded(decoder.ReadParams()))
    {
        if (IsHuge(params.width, params.height, params.components))
            return;
        if (Succeeded(decoder.Decode()))
            Touch(decoder.Output());
    }

    // The same input is then tried as a JP2 file, also when the plain decoder refused it.
    MemoryJp2Io io(input);
    Jp2Header header;
    if (Succeeded(io.ReadHeader(header)) && !IsHuge(header.width, header.height, header.components))
        static_cast<void>(io.Decode());
}
