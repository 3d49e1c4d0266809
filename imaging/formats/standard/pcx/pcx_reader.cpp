/*
 * Decodes one image, given its extent, into page information and pixel rows. Pcx_FillPageInfo
 * describes the page from the header alone, and Pcx_ReadImage then expects a page of that same
 * format and size. Pixels arrive plane by plane, are expanded from runs if need be, and are merged
 * into whole rows. An image of 256 colours finally has its palette read from behind the pixels,
 * through the same buffered input, so the pixels must be consumed first.
 */
#include "imaging/formats/standard/pcx/pcx_reader.h"

#include "imaging/formats/standard/format_keys.h"
#include "imaging/formats/standard/plain_rows.h"
#include "imaging/formats/standard/rgb_triples.h"

namespace
{

constexpr int64_t kStoredPaletteSize = 1 + sizeof(RgbTriples);

// A run may go on into the next plane and the next row.
class RunDecoder
{
public:
    explicit RunDecoder(BufferedInput& input) : m_input(input) {}

    // Answers the bytes delivered, which are fewer than asked for only at the end.
    size_t Read(MutableByteSpan line)
    {
        size_t filled = 0;
        while (filled < line.size() && (m_count != 0 || StartRun()))
        {
            for (; m_count != 0 && filled < line.size(); --m_count)
                line[filled++] = m_value;
        }
        return filled;
    }

private:
    // C5 20 stands for five times 20, and a byte below C0 for itself. A value of C0 or more needs
    // a count, as in C1 C8. A count of 0 delivers nothing, and Read goes straight on to the next
    // run. The input may end before the first byte or after a count, and both stop the decoding.
    bool StartRun()
    {
        const int32_t first = m_input.Byte();
        const bool counted = first >= kPcxRunMark;
        const int32_t value = counted ? m_input.Byte() : first;
        if (value == BufferedInput::kEnd)
            return false;
        m_count = counted ? first & kPcxLongestRun : 1;
        m_value = static_cast<uint8_t>(value);
        return true;
    }

    BufferedInput& m_input;
    uint32_t m_count = 0;
    uint8_t m_value = 0;
};

// The row starts as zeros.
void ComposePlane(const PcxHeader& header, uint32_t plane, ByteSpan line, MutableByteSpan row)
{
    const uint32_t bits = header.bitsPerPixel;
    // A line can hold padding beyond the width, or be short at the end of the data: 3 bytes of
    // one-bit pixels are 24, cut to 20 for a width of 20.
    const size_t pixels = std::min<size_t>(line.size() * 8 / bits, header.Width());
    switch (header.Type())
    {
    case ImageType::BlackWhite:
    case ImageType::Indexed8:
        // The stored line and the row can differ in length, so the shorter one sets the limit.
        std::copy_n(line.begin(), std::min(line.size(), row.size()), row.begin());
        break;
    case ImageType::Rgb8:
        // Planes come as red, green, blue, and rows are stored as blue, green, red, so plane 0
        // goes to the last byte of each triple.
        for (size_t x = 0; x < pixels; ++x)
            row[x * kTripleSize + (kTripleSize - 1 - plane)] = line[x];
        break;
    default:
        // The cast drops the pixels to the left, the right shift those to the right, and the plane
        // number gives the weight. In a two-bit line, pixel 1 of 0x30 becomes 0xC0, then 3. With
        // one-bit planes, bits in planes 0 and 2 add up to 5, which works because the row began as
        // zeros.
        for (size_t x = 0, bit = 0; x < pixels; ++x, bit += bits)
            row[x] |= static_cast<uint8_t>(line[bit / 8] << bit % 8) >> (8 - bits) << plane;
    }
}

ResultCode ReadPixels(BufferedInput& input, const PcxHeader& header, PageInfo& info, ProgressRecord& record)
{
    ByteBuffer line;
    RETURN_IF_FAILED(OutOfMemoryUnless(line.Resize(header.bytesPerLine)));
    const bool runLength = header.encoding != 0;
    // One decoder serves all rows; a new one for each would lose a run that crosses into the next.
    RunDecoder runs(input);
    RowProgress progress(record, info.Height(), 1);
    return ReadRows(info, input, runLength ? kFormatDamagedImage : kIoTooLargeRequest, progress,
                    [&](MutableByteSpan row) {
                        for (uint32_t plane = 0; plane < header.planes; ++plane)
                        {
                            const size_t filled = runLength ? runs.Read(line.Span()) : input.Read(line.Span());
                            // What arrived of a short line is still put into the row before the
                            // reading stops.
                            ComposePlane(header, plane, line.Span().first(filled), row);
                            if (filled < line.Count())
                                return false;
                        }
                        return true;
                    });
}

constexpr bool IsPaletteMarker(int32_t byte)
{
    return byte == kPcxPaletteMarker || byte == kPcxSixBitPaletteMarker;
}

// Some writers leave bytes between the pixels and the palette, which is then found from the image's end.
ResultCode ReadLargePalette(BufferedInput& input, const PcxExtent& image, Palette& palette)
{
    const int64_t end = image.position + image.length;
    int32_t marker = input.Byte();
    if (marker == BufferedInput::kEnd)
        return kFormatDamagedImage;
    // The second place is tried only when the image is longer than a header and a palette
    // together, so that header bytes are not taken for a marker.
    if (!IsPaletteMarker(marker) && image.length - kStoredPaletteSize > int64_t{sizeof(PcxHeader)} &&
        input.SeekTo(end - kStoredPaletteSize))
        marker = input.Byte();
    // Without a marker in either place the palette stays as it was passed in.
    if (!IsPaletteMarker(marker))
        return input.Status();

    RgbTriples buffer;
    // Stops at the image's end, since in a DCX file the next image may follow. A position already
    // past the end gives 0 bytes.
    const auto available = static_cast<size_t>(std::clamp<int64_t>(end - input.Position(), 0, buffer.size()));
    const MutableByteSpan triples(buffer.data(), input.Read({buffer.data(), available}));
    if (marker == kPcxSixBitPaletteMarker)
    {
        // Widens six bits to eight by repeating the top bits below: 63 becomes 252 | 3 = 255, and
        // 32 becomes 128 | 2 = 130.
        for (uint8_t& value : triples)
            value = static_cast<uint8_t>(value << 2 | value >> 4);
    }
    UnpackTriples(triples, palette);
    return input.Status();
}

ResultCode ReadHeader(CStream& stream, const PcxExtent& image, PcxHeader& header)
{
    RETURN_IF_FAILED(ReadBytesAt(stream, image.position, MutableBytesOf(header)));
    // Lines of 0 bytes would count as filled without any input, and give an empty picture instead
    // of an error.
    return header.Type() != ImageType::None && header.bytesPerLine != 0 ? kOk : kFormatCorruptFile;
}

} // namespace

ResultCode Pcx_FillPageInfo(CStream& stream, const PcxExtent& image, uint32_t formatId, PageInfo& info)
{
    PcxHeader header;
    RETURN_IF_FAILED(ReadHeader(stream, image, header));
    if (header.Format() == PixelFormat::Mono)
        DescribeBilevelPage(info, header.Width(), header.Height(), kBlackEntry, kWhiteEntry);
    else
        DescribePage(info, header.Width(), header.Height(), header.Format());
    if (header.Format() == PixelFormat::Indexed)
    {
        info.header.biClrUsed = 1u << header.TotalBits();
        // The header has room for 16 colours. Three one-bit planes take 8 of them; an image of 256
        // colours gets its first 16 here, and the full palette in Pcx_ReadImage.
        const uint32_t colours = std::min(info.header.biClrUsed, kPcxHeaderColours);
        UnpackTriples(ByteSpan(header.colourMap).first(colours * kTripleSize), info.palette);
    }
    return OutOfMemoryUnless(PropList_SetAll(info.properties, {{kPropFormat, formatId},
                                                               {kPropImageType, header.Type()},
                                                               {kPropBitsPerPixel, header.TotalBits()},
                                                               {kPropCompression, kCompressionRunLength},
                                                               {kPropVersion, header.version},
                                                               {kPropOriginX, header.xMin},
                                                               {kPropOriginY, header.yMin},
                                                               {kPropDpiX, header.xDpi},
                                                               {kPropDpiY, header.yDpi}}));
}

ResultCode Pcx_ReadImage(CStream& stream, const PcxExtent& image, PageInfo& info, ProgressRecord& record)
{
    PcxHeader header;
    RETURN_IF_FAILED(ReadHeader(stream, image, header));
    if (!HoldsPixels(info, header.Format(), header.Width(), header.Height()))
        return kFormatInvalidArgument;
    RETURN_IF_FAILED(stream.SeekTo(image.position + int64_t{sizeof(header)}));
    BufferedInput input(stream);
    const ResultCode pixels = ReadPixels(input, header, info, record);
    // The palette is expected where the pixels ended, so it is not looked for after anything but
    // complete success.
    if (pixels != kOk || header.Type() != ImageType::Indexed8)
        return pixels;
    return ReadLargePalette(input, image, info.palette);
}
