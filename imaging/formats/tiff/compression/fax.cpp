#include "codecs/fax/fax_codec.h"
#include "imaging/formats/tiff/compression/codec_makers.h"

namespace
{

FaxOptions SchemeOptions(TiffCompression compression)
{
    using enum FaxOptions;
    switch (compression)
    {
    case TiffCompression::FaxRle:
        return NoEols | Group3 | AlignCodes8;
    case TiffCompression::FaxRleWords:
        return NoEols | Group3 | AlignCodes8 | AlignCodes16;
    case TiffCompression::Group3:
        return Group3 | AlignedEol;
    default:
        return NoEols | TwoDimensional | EndMarker;
    }
}

// The runs that the fax standards call black are the 1 bits, whatever the photometric interpretation makes of them.
FaxOptions OptionsOf(const TiffDirectory& directory)
{
    using enum FaxOptions;
    const TiffCompression compression = directory.info.compression;
    const uint32_t t4 = compression == TiffCompression::Group4 ? 0 : directory.Scalar(TiffTag::T4Options).value_or(0);
    const uint32_t t6 = directory.Scalar(TiffTag::T6Options).value_or(0);

    FaxOptions options = SchemeOptions(compression) | BlackIs1 | PadRows8 | RowPerCall;
    if (t4 & kTiffFax2dBit)
        options |= TwoDimensional;
    if ((t4 & kTiffFaxFillBit) && HasFlag(options, AlignedEol))
        options |= AlignCodes8;
    if ((t4 | t6) & kTiffFaxUncompressedBit)
        options |= Uncompressed;
    return options;
}

class TiffFaxCodec final : public TiffCodec
{
public:
    using TiffCodec::TiffCodec;

    ResultCode InitDecoder() override { return Configure(); }

    ResultCode BeginStrip() override
    {
        m_coder.SetInput({});
        m_coder.BeginDecode();
        m_pieceStarted = false;
        return kOk;
    }

    ResultCode Decode(MutableByteSpan row, ByteSpan& input) override { return DecodePiece(row, row.size(), input); }

    // Its codes are those of one row, which the coder ends as a row.
    bool DecodesRowGroups() const override { return false; }

    // The coder holds a row as its changing elements, and paints them into outputs that may end at any bit, so a piece
    // is complete with its pixels and the next piece goes on where it stopped.
    ResultCode DecodePiece(MutableByteSpan piece, size_t rowLeft, ByteSpan& input) override
    {
        if (!input.empty())
            m_coder.SetInput(std::exchange(input, {}));
        if (!std::exchange(m_pieceStarted, true))
            m_coder.SetOutput(piece);

        // A row is complete with its pixels. Fill bits behind it may be missing, or end it once more in the next call.
        const uint64_t wanted = PixelsOf(piece, rowLeft);
        FaxStatus status = FaxStatus::Done;
        while (status == FaxStatus::Done && m_coder.output.BitsUsed() < wanted)
            status = m_coder.Decode();
        if (m_coder.output.BitsUsed() >= wanted)
        {
            m_pieceStarted = false;
            return kOk;
        }
        if (status == FaxStatus::OutOfMemory)
            return kTiffOutOfMemory;
        return status == FaxStatus::NeedInput ? kTiffNeedInput : kTiffStreamDamaged;
    }

    ResultCode InitEncoder() override
    {
        RETURN_IF_FAILED(Configure());
        m_coder.SetOutput(m_buffer);
        m_coder.BeginEncode();
        return kOk;
    }

    ResultCode Encode(ByteSpan row, BufferedOutput& output) override
    {
        m_coder.SetInput(row);
        return Run(&CFaxCodec::Encode, output);
    }

    ResultCode FlushEncoder(BufferedOutput& output) override
    {
        RETURN_IF_FAILED(Run(&CFaxCodec::FinishEncode, output));
        Drain(output);
        return kOk;
    }

private:
    ResultCode Configure()
    {
        m_coder.options = OptionsOf(m_directory);
        m_coder.SetSize(Info().tileWidth, Info().length);
        return Info().bitsPerPixel == 1 ? kOk : kTiffUnsupportedCompression;
    }

    // The pixels of a piece that starts on a whole byte of the row: all its bits, but for the padding of the last one.
    uint64_t PixelsOf(MutableByteSpan piece, size_t rowLeft) const
    {
        const uint64_t before = (PackedBytes(Info().tileWidth, 1) - rowLeft) * 8;
        return std::min<uint64_t>(uint64_t{piece.size()} * 8, Info().tileWidth - before);
    }

    ResultCode Run(FaxStatus (CFaxCodec::*step)(), BufferedOutput& output)
    {
        FaxStatus status;
        while ((status = (m_coder.*step)()) == FaxStatus::OutputFull)
            Drain(output);
        return TiffOutOfMemoryUnless(status != FaxStatus::OutOfMemory);
    }

    void Drain(BufferedOutput& output)
    {
        output.Bytes({m_buffer.data(), m_coder.output.BytesUsed()});
        m_coder.SetOutput(m_buffer);
    }

    CFaxCodec m_coder;
    bool m_pieceStarted = false;
    TiffEncodeBuffer m_buffer;
};

} // namespace

Owned<TiffCodec> MakeTiffFaxCodec(const TiffDirectory& directory)
{
    return MakeOwned<TiffFaxCodec>(directory);
}
