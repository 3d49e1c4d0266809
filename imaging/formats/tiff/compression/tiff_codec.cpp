/*
 * Chooses the codec for a directory's compression and supplies the base class that passes stored
 * rows through unchanged. The two Create functions at the end make the codec and then initialise
 * it for one direction. In decoding, m_position keeps the progress within a row across calls that
 * run out of input, and RowStatus resets it once the row is full.
 */
#include "imaging/formats/tiff/compression/tiff_codec.h"

#include "imaging/formats/tiff/compression/codec_makers.h"

namespace
{

ResultCode TiffCodec_Create(const TiffDirectory& directory, Owned<TiffCodec>& codec)
{
    switch (directory.info.compression)
    {
        using enum TiffCompression;
    case None:
        codec = MakeOwned<TiffCodec>(directory);
        break;
    case FaxRle:
    case FaxRleWords:
    case Group3:
    case Group4:
        codec = MakeTiffFaxCodec(directory);
        break;
    case Lzw:
        codec = MakeTiffLzwCodec(directory);
        break;
    case Deflate:
    case OldDeflate:
        codec = MakeTiffDeflateCodec(directory);
        break;
    case PackBits:
        codec = MakeTiffPackBitsCodec(directory);
        break;
    case ThunderScan:
        codec = MakeTiffThunderScanCodec(directory);
        break;
    case SgiLog:
    case SgiLog24:
        codec = MakeTiffSgiLogCodec(directory);
        break;
    case OldJpeg:
    case Jpeg:
        return kTiffIncorrectCodingScheme;
    default:
        return kTiffUnsupportedCompression;
    }
    return TiffOutOfMemoryUnless(codec != nullptr);
}

} // namespace

ResultCode TiffCodec::BeginStrip()
{
    m_position = 0;
    return kOk;
}

ResultCode TiffCodec::Decode(MutableByteSpan row, ByteSpan& input)
{
    // Takes no more than the row still lacks. With 10 bytes wanted, 6 done and 3 at hand, it
    // copies 3, and RowStatus asks for more input at position 9.
    const size_t count = std::min(row.size() - m_position, input.size());
    std::copy_n(input.data(), count, row.data() + m_position);
    input = input.subspan(count);
    m_position += count;
    return RowStatus(row.size());
}

ResultCode TiffCodec::DecodePiece(MutableByteSpan piece, size_t, ByteSpan& input)
{
    return Decode(piece, input);
}

ResultCode TiffCodec::Encode(ByteSpan row, BufferedOutput& output)
{
    output.Bytes(row);
    return kOk;
}

ResultCode TiffCodec::RowStatus(size_t length)
{
    if (m_position < length)
        return kTiffNeedInput;
    // The reset happens only for a complete row, since an incomplete one is resumed from here.
    m_position = 0;
    return kOk;
}

ResultCode TiffCodec::EndEarly(MutableByteSpan row) const
{
    // Only the part that was not decoded is cleared. m_position is kept, because DecodedBytes
    // reports it to the caller.
    std::ranges::fill(row.subspan(m_position), 0);
    return kTiffEndOfData;
}

ResultCode TiffCodec_CreateDecoder(const TiffDirectory& directory, Owned<TiffCodec>& codec)
{
    RETURN_IF_FAILED(TiffCodec_Create(directory, codec));
    return codec->InitDecoder();
}

ResultCode TiffCodec_CreateEncoder(const TiffDirectory& directory, Owned<TiffCodec>& codec)
{
    RETURN_IF_FAILED(TiffCodec_Create(directory, codec));
    return codec->InitEncoder();
}
