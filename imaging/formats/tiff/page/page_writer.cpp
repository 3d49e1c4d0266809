/*
 * Appends a page to the stream in a fixed order: the pixel data, the tag values that need room of
 * their own, and last the directory that points to both. TiffDirectory_WriteData drives this, with
 * TiffDirectory_EncodeStrip or the JPEG writer for the pixels and WriteValues for the rest. They
 * share one TiffOutput, whose current offset becomes the address of whatever is written next.
 * directory.info must have been filled by TiffDirectory_SetupForWrite beforehand.
 */
#include "imaging/formats/tiff/page/page_writer.h"

#include "codecs/predictors/horizontal.h"
#include "foundation/text/conversion.h"
#include "imaging/formats/standard/write_params.h"
#include "imaging/formats/tiff/compression/tiff_codec.h"
#include "imaging/formats/tiff/jpeg/jpeg_writer.h"
#include "imaging/formats/tiff/page/strips.h"
#include "imaging/pixels/nibbles.h"

namespace
{

ResultCode TiffDirectory_EncodeStrip(const TiffDirectory& directory, const PageInfo& page, const RowSource& rows,
                                     TiffOutput& output, ProgressRecord& progress)
{
    const TiffImageInfo& info = directory.info;
    Owned<TiffCodec> codec;
    RETURN_IF_FAILED(TiffCodec_CreateEncoder(directory, codec));
    ByteBuffer row;
    // Sized for a row as it arrives, which can be wider than the row as stored. Five pixels of a
    // four-bit image arrive as five bytes and are stored in three; the span below covers just
    // those three.
    RETURN_IF_FAILED(TiffOutOfMemoryUnless(row.Resize(PackedBytes(info.width, BitsPerPixel(page.format)))));
    const ByteSpan stored = row.Span().first(static_cast<size_t>(PackedBytes(info.width, info.bitsPerPixel)));
    // The entry exists only for eight-bit samples with a fitting compression, which is why the
    // depth can be fixed at 8 in the loop.
    const bool differenced = directory.Scalar(TiffTag::Predictor) == ToUnderlying(TiffPredictor::Horizontal);

    for (uint32_t y = 0; y < info.length; ++y)
    {
        RETURN_IF_FAILED(TiffStepProgress(progress, kTiffRowUnits));
        // Called once for each row from the top down, so the source must deliver its rows in that
        // order.
        RETURN_IF_FAILED(rows(row.Data()));
        if (differenced)
            HorizontalPredictor_Apply(row.Span(), {.bitsPerSample = 8, .samplesPerPixel = info.samplesPerPixel});
        // Packs in place, which works because two pixels read make one byte written and the target
        // never overtakes the source.
        if (info.bitsPerSample == 4)
            PackNibbles(row.Data(), row.Data(), info.width);
        RETURN_IF_FAILED(codec->Encode(stored, output));
        // Checked on each row, so a failed write ends the loop early instead of after the whole
        // page.
        RETURN_IF_FAILED(output.Check());
    }
    // The codec may still hold data back. It has to come out before the caller measures the strip.
    return codec->FlushEncoder(output);
}

// Sets the entries whose values may need a place in the file, and writes those at the output's position.
class ValueWriter
{
public:
    ValueWriter(TiffDirectory& directory, TiffOutput& output) : m_directory(directory), m_output(output) {}

    // An entry has four bytes for its value, enough for two shorts. Two samples of 8 bits give
    // 0x00080008, where both halves are equal and their order does not matter. Three or more
    // samples go to the output, and the entry holds their offset.
    ResultCode WriteBitsPerSample()
    {
        const TiffImageInfo& info = m_directory.info;
        const uint32_t bits = info.bitsPerSample;
        const uint32_t count = info.samplesPerPixel;
        if (count <= 2)
            return TiffDirectory_SetEntry(m_directory, TiffTag::BitsPerSample, count == 2 ? bits << 16 | bits : bits,
                                          TiffType::Short, count);
        RETURN_IF_FAILED(PointHere(TiffTag::BitsPerSample, TiffType::Short, count));
        for (uint32_t i = 0; i < count; ++i)
            m_output.WriteU16(static_cast<uint16_t>(bits));
        return kOk;
    }

    // The count includes the closing zero. "abc" counts 4 and fits into the entry itself, while
    // "abcd" counts 5 and is written to the output.
    ResultCode WriteText(TiffTag tag, const CStrBufW& text)
    {
        const CStrBufA ansi = StrBufWideToAnsi(text);
        // Text that becomes empty in the conversion is taken as a failed allocation.
        RETURN_IF_FAILED(TiffOutOfMemoryUnless(ansi.IsEmpty() == text.IsEmpty()));
        const uint32_t count = static_cast<uint32_t>(ansi.Length()) + 1;
        const ByteSpan bytes = AsBytes({ansi.Text(), count});
        if (uint32_t value = 0; count <= sizeof(value))
        {
            // Copied in memory order; bytes beyond a short text stay zero.
            std::ranges::copy(bytes, MutableBytesOf(value).begin());
            return TiffDirectory_SetEntry(m_directory, tag, value, TiffType::Ascii, count);
        }
        RETURN_IF_FAILED(PointHere(tag, TiffType::Ascii, count));
        m_output.Bytes(bytes);
        return kOk;
    }

    // A rational is two longs, numerator first, so 300 dpi is stored as 300 and 1.
    ResultCode WriteResolution(TiffTag tag, uint32_t dpi)
    {
        RETURN_IF_FAILED(PointHere(tag, TiffType::Rational, 1));
        m_output.WriteU32(dpi);
        m_output.WriteU32(1);
        return kOk;
    }

    ResultCode WriteColourMap(const Palette& palette)
    {
        // The colour map holds all the reds, then all the greens, then all the blues, not one
        // triple per colour.
        constexpr uint8_t RgbQuad::*kChannels[] = {&RgbQuad::red, &RgbQuad::green, &RgbQuad::blue};
        // Widens a byte so that the full range is reached: 0xFF becomes 0xFFFF, and 0x80 becomes
        // 0x8080.
        constexpr uint16_t kByteToWord = 0x0101;
        const uint32_t colours = 1u << m_directory.info.bitsPerSample;
        RETURN_IF_FAILED(PointHere(TiffTag::ColorMap, TiffType::Short, std::size(kChannels) * colours));
        for (const auto channel : kChannels)
        {
            for (const RgbQuad& entry : std::span(palette).first(colours))
                m_output.WriteU16(entry.*channel * kByteToWord);
        }
        return kOk;
    }

private:
    // Records the current offset, so it must be called before the value's first byte is written.
    ResultCode PointHere(TiffTag tag, TiffType type, uint32_t count)
    {
        return TiffDirectory_SetEntry(m_directory, tag, m_output.Offset(), type, count);
    }

    TiffDirectory& m_directory;
    TiffOutput& m_output;
};

ResultCode WriteValues(TiffDirectory& directory, const PageInfo& page, TiffOutput& output)
{
    ValueWriter values(directory, output);
    RETURN_IF_FAILED(values.WriteBitsPerSample());
    for (const auto [tag, key] : kTiffTextTags)
    {
        if (const CStrBufW* text = PropList_GetText(page.properties, key))
            RETURN_IF_FAILED(values.WriteText(tag, *text));
    }
    if (const auto resolution = ResolutionParam(page.properties))
    {
        RETURN_IF_FAILED(values.WriteResolution(TiffTag::XResolution, resolution->x));
        RETURN_IF_FAILED(values.WriteResolution(TiffTag::YResolution, resolution->y));
    }
    return directory.info.photometric == TiffPhotometric::Indexed ? values.WriteColourMap(page.palette) : kOk;
}

} // namespace

ResultCode TiffDirectory_WriteData(TiffDirectory& directory, const PageInfo& page, const RowSource& rows,
                                   ProgressRecord& progress)
{
    RETURN_IF_FAILED(directory.file.stream->Seek(SeekOrigin::End, 0));
    TiffOutput output(directory.file);
    RETURN_IF_FAILED(output.Check());
    // Computed in 64 bits and then clamped, so a very tall page cannot overflow the total. A page
    // of 100 rows gives 204 units.
    TiffBeginProgress(progress, ClampToUInt32(int64_t{kTiffRowUnits} * page.Height() + kTiffPageUnits));

    uint32_t stripOffset = output.Offset();
    RETURN_IF_FAILED(directory.info.compression == TiffCompression::Jpeg
                         ? TiffDirectory_EncodeJpeg(directory, rows, output, progress, stripOffset)
                         : TiffDirectory_EncodeStrip(directory, page, rows, output, progress));
    // Must be taken before WriteValues, which moves the offset past the strip.
    const uint32_t stripBytes = output.Offset() - stripOffset;
    RETURN_IF_FAILED(TiffDirectory_SetEntry(directory, TiffTag::StripOffsets, stripOffset, TiffType::Long));
    RETURN_IF_FAILED(TiffDirectory_SetEntry(directory, TiffTag::StripByteCounts, stripBytes, TiffType::Long));

    RETURN_IF_FAILED(WriteValues(directory, page, output));
    TiffDirectory_WriteIfd(directory, output);
    RETURN_IF_FAILED(output.Check());
    return output.Flush();
}
