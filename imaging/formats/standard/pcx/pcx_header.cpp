/*
 * Decides from a header's planes and depth which image type and pixel format it stands for, and
 * whether a stream holds a PCX header at a given position. Everything rests on one table of
 * layouts, shared by the check and the type lookup.
 */
#include "imaging/formats/standard/pcx/pcx_header.h"

#include "imaging/formats/standard/plain_rows.h"

namespace
{

struct Layout
{
    uint8_t planes;
    uint8_t bitsPerPixel;
    ImageType type;
};

// Sixteen colours come as four one-bit planes or as one plane of four bits. The last layout passes
// Pcx_CheckHeader because it is listed, but its type None makes the reader refuse it.
constexpr Layout kLayouts[] = {
    {1, 1, ImageType::BlackWhite}, {1, 2, ImageType::Indexed2}, {3, 1, ImageType::Indexed3},
    {4, 1, ImageType::Indexed4},   {1, 4, ImageType::Indexed4}, {1, 8, ImageType::Indexed8},
    {3, 8, ImageType::Rgb8},       {4, 2, ImageType::None},
};

const Layout* FindLayout(const PcxHeader& header)
{
    const Layout* found = std::ranges::find_if(kLayouts, [&](const Layout& layout) {
        return layout.planes == header.planes && layout.bitsPerPixel == header.bitsPerPixel;
    });
    return found == std::end(kLayouts) ? nullptr : found;
}

} // namespace

ImageType PcxHeader::Type() const
{
    const Layout* layout = FindLayout(*this);
    return layout ? layout->type : ImageType::None;
}

// An unknown layout also falls through to Indexed, so the type has to be checked before this
// answer is used.
PixelFormat PcxHeader::Format() const
{
    if (Type() == ImageType::BlackWhite)
        return PixelFormat::Mono;
    return Type() == ImageType::Rgb8 ? PixelFormat::Bgr24 : PixelFormat::Indexed;
}

ProbeVerdict Pcx_CheckHeader(CStream& stream, int64_t position)
{
    PcxHeader header;
    // This measures the whole stream, not what follows `position`; a header cut short there is
    // left to the read below.
    if (stream.GetSize() <= int64_t{sizeof(header)})
        return ProbeVerdict::NoMatch;
    if (const ResultCode read = ReadBytesAt(stream, position, MutableBytesOf(header)); Failed(read))
        return UnreadableVerdict(read);
    return MatchIf(header.manufacturer == kPcxManufacturer && header.encoding <= kPcxRunLengthEncoding &&
                   header.xMin <= header.xMax && header.yMin <= header.yMax && FindLayout(header));
}
