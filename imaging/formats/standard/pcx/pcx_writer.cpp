/*
 * Encodes a page as one run-length image at a given position of a stream. Pcx_PrepareWrite first
 * sets the pixel format the image type needs and lists the conversions; Pcx_WriteImage then takes
 * rows in that format, splits them into planes and packs them into runs. Both derive the layout
 * from the page's image type property, so it must not change between the two calls.
 */
#include "imaging/formats/standard/pcx/pcx_writer.h"

#include "imaging/formats/standard/pcx/pcx_header.h"
#include "imaging/formats/standard/plain_rows.h"
#include "imaging/formats/standard/rgb_triples.h"
#include "imaging/formats/standard/write_params.h"

namespace
{

constexpr uint8_t kWrittenVersion = 5;

// A header with just the planes and their depth; nothing for an image type that is not written.
std::optional<PcxHeader> LayoutParam(const PropList& params)
{
    switch (PropList_GetImageType(params))
    {
    case ImageType::BlackWhite:
        return PcxHeader{.bitsPerPixel = 1, .planes = 1};
    case ImageType::Indexed4:
        return PcxHeader{.bitsPerPixel = 1, .planes = 4};
    case ImageType::Indexed8:
        return PcxHeader{.bitsPerPixel = 8, .planes = 1};
    case ImageType::Rgb8:
        return PcxHeader{.bitsPerPixel = 8, .planes = 3};
    default:
        return std::nullopt;
    }
}

// Relies on planes and depth being set already, because Type() is derived from them.
void CompleteHeader(PcxHeader& header, const PageInfo& info)
{
    uint32_t width = info.Width();
    // The coordinates have 16 bits, so wider images lose their right-hand columns. A width of
    // 70000 becomes 65535, or 65535 / 3 = 21845 for RGB.
    if (width > UINT16_MAX)
        width = header.Type() == ImageType::Rgb8 ? UINT16_MAX / header.planes : UINT16_MAX;
    header.manufacturer = kPcxManufacturer;
    header.version = kWrittenVersion;
    header.encoding = kPcxRunLengthEncoding;
    header.xMax = static_cast<uint16_t>(width - 1);
    // The field holds the last row's number, so 65536 rows still fit, as 65535.
    header.yMax = static_cast<uint16_t>(std::min(info.Height(), kPcxLargestHeight) - 1);
    header.xDpi = static_cast<uint16_t>(PropList_GetInt(info.properties, kPropDpiX).value_or(0));
    header.yDpi = static_cast<uint16_t>(PropList_GetInt(info.properties, kPropDpiY).value_or(0));
    header.bytesPerLine = static_cast<uint16_t>(PackedBytes(width, header.bitsPerPixel));
}

// Puts the page's first 16 colours in place of the header's own map: 16 bytes come before it, 48
// belong to it and 64 follow.
void WriteHeader(BufferedOutput& output, const PcxHeader& header, const Palette& palette)
{
    output.Bytes(BytesOf(header).first(offsetof(PcxHeader, colourMap)));
    WriteTriples(output, palette, kPcxHeaderColours);
    output.Bytes(BytesOf(header).subspan(offsetof(PcxHeader, reserved)));
}

// The reverse of ComposePlane in the reader. Colour 5 sets the pixel's bit in planes 0 and 2, and
// plane 0 of an RGB image takes the last byte of each triple, the red one.
void ExtractPlane(const PcxHeader& header, uint32_t plane, ByteSpan row, uint8_t* line)
{
    switch (header.Type())
    {
    case ImageType::Indexed4:
        for (uint32_t x = 0; x < header.Width(); ++x)
            PutBit(line, x, row[x] >> plane & 1);
        break;
    case ImageType::Rgb8:
        for (uint32_t x = 0; x < header.Width(); ++x)
            line[x] = row[x * kTripleSize + (kTripleSize - 1 - plane)];
        break;
    default:
        std::copy_n(row.begin(), header.bytesPerLine, line);
    }
}

// Splits 150 equal bytes into runs of 63, 63 and 24, as a count has six bits. A single 20 is
// written bare, but a single C8 becomes C1 C8, because on its own it would be read as a count.
void WriteRuns(BufferedOutput& output, ByteSpan bytes)
{
    while (!bytes.empty())
    {
        const uint8_t value = bytes.front();
        uint8_t count = 1;
        while (count < kPcxLongestRun && count < bytes.size() && bytes[count] == value)
            ++count;
        if (count > 1 || value >= kPcxRunMark)
            output.Byte(kPcxRunMark | count);
        output.Byte(value);
        bytes = bytes.subspan(count);
    }
}

} // namespace

ResultCode Pcx_PrepareWrite(PageInfo& info, PageOpList& options, ResultCode& result)
{
    const std::optional<PcxHeader> layout = LayoutParam(info.properties);
    if (!layout)
        return kFormatInvalidIdentifier;
    result = kOk;
    if (layout->Format() == PixelFormat::Bgr24)
    {
        TargetFormat(info, PixelFormat::Bgr24);
        return kOk;
    }
    // The property is compared as a signed number, so a negative value means no dithering, like a
    // missing one.
    const bool dither = static_cast<int32_t>(PropList_GetInt(info.properties, kPropDither).value_or(0)) > 0;
    RETURN_IF_FAILED(OutOfMemoryUnless(options.Append(DitherOp(dither))));
    if (layout->Format() == PixelFormat::Mono)
        return TargetBlackAndWhite(info, options);
    // Gives 16 colours for four one-bit planes and 256 for a single plane of eight bits.
    info.SetFormat(PixelFormat::Indexed, 1u << layout->TotalBits());
    return OutOfMemoryUnless(options.Append(PaletteModeOp(PaletteMode::Optimal)));
}

ResultCode Pcx_WriteImage(CStream& stream, int64_t position, const PageInfo& info, const RowSource& rows,
                          RowProgress& progress)
{
    RETURN_IF_FAILED(stream.SeekTo(position));
    std::optional<PcxHeader> header = LayoutParam(info.properties);
    if (!header)
        return kFormatInvalidIdentifier;
    if (!CanFetchRows(rows, info, header->Format()))
        return kFormatInvalidArgument;
    CompleteHeader(*header, info);
    ByteBuffer lines;
    // Has room for one row in all its planes, laid one after the other.
    RETURN_IF_FAILED(OutOfMemoryUnless(lines.Resize(header->planes * header->bytesPerLine)));

    BufferedOutput output(stream);
    WriteHeader(output, *header, info.palette);
    RETURN_IF_FAILED(WriteRows(rows, info, header->Height(), output, progress, [&](ByteSpan row) {
        for (uint32_t plane = 0; plane < header->planes; ++plane)
            ExtractPlane(*header, plane, row, &lines[plane * header->bytesPerLine]);
        // The planes of a row are packed together, so a run may cross from one plane to the next,
        // but it ends with the row.
        WriteRuns(output, lines.Span());
    }));
    // Smaller palettes fit in the header; 256 colours need this second one, behind the marker that
    // ReadLargePalette looks for.
    if (header->Type() == ImageType::Indexed8)
    {
        output.Byte(kPcxPaletteMarker);
        WriteTriples(output, info.palette, kPaletteSize);
    }
    // The callers take the stream's position or size as the end of the image, so the buffered
    // bytes must be out before this returns.
    return output.Flush();
}
