/*
 * Fills a Jp2Header from short peeks at the data, so that only a few dozen bytes are held at a
 * time. The first box decides the path: a signature box leads along the outer boxes to the header
 * box and then through the boxes inside it, and anything else is read as a bare codestream. A
 * successful peek leaves the source at the start of a box, and the steps that skip or enter a box
 * count on that.
 */
#include "codecs/jpeg2000/header_probe.h"

#include "codecs/codec_results.h"
#include "codecs/jpeg2000/syntax.h"
#include "foundation/byte_reader.h"

#include <array>

using namespace jp2;

namespace
{

// The first `Size` bytes at the source's position, which stays where it was.
template <size_t Size>
class Peek : public ByteReader
{
public:
    explicit Peek(Jp2ByteSource& source) : ByteReader({}, kJp2ProbeDamaged)
    {
        const uint32_t count = source.ReadFully(m_bytes);
        // The count is widened before the minus sign: as 32 bits, -32 would wrap to 4294967264. If
        // the source cannot go back, the reader stays empty.
        if (source.Seek(-int64_t{count}, SeekOrigin::Current))
            ByteReader::operator=({{m_bytes.data(), count}, kJp2ProbeDamaged});
    }

    // The reader points into m_bytes, so a copy would still refer to the original's array.
    Peek(const Peek&) = delete;

private:
    std::array<uint8_t, Size> m_bytes;
};

// Enough for a long box header and the fields that are wanted of any box.
using BoxStart = Peek<32>;

ResultCode SkipBox(Jp2ByteSource& source, const BoxHeader& box)
{
    // The length includes the header. One shorter than that, such as 0, could hold the caller's
    // loop at the same box.
    const bool movesForward = box.length >= box.headerLength && box.length <= INT32_MAX;
    return movesForward && source.Seek(static_cast<int64_t>(box.length), SeekOrigin::Current) ? kOk : kJp2ProbeDamaged;
}

ResultCode ProbeCodestream(Jp2ByteSource& source, Jp2Header& header)
{
    constexpr uint32_t kLengthAndCapabilities = 4;
    constexpr uint32_t kTileGrid = 16;
    constexpr uint32_t kSubSampling = 2;

    if (!source.Seek(0, SeekOrigin::Begin))
        return kJp2ProbeDamaged;
    // The fields take 45 bytes: 4 of markers, 4 skipped, 16 of image area, 16 of tile grid, 2 of
    // component count, 1 of depth and 2 of sub-sampling.
    Peek<48> in(source);
    if (in.Be<uint16_t>() != kMarkerSoc)
        return kJp2ProbeNoSoc;
    if (in.Be<uint16_t>() != kMarkerSiz)
        return kJp2ProbeNoSiz;

    in.Skip(kLengthAndCapabilities);
    const auto right = in.Be<uint32_t>();
    const auto bottom = in.Be<uint32_t>();
    const auto left = in.Be<uint32_t>();
    const auto top = in.Be<uint32_t>();
    in.Skip(kTileGrid);
    const auto components = in.Be<uint16_t>();
    const uint8_t firstDepth = in.Byte() & ~Jp2Header::kSignedBit;
    in.Skip(kSubSampling);
    RETURN_IF_FAILED(in.Status());
    if (left >= right || top >= bottom || components == 0)
        return kJp2ProbeDamaged;

    header = {1, bottom - top, right - left, firstDepth, kJp2ColourGreyscale, true};
    // Replaces the depth as well: four components of 12 bits are reported as three of 8.
    if (components != 1)
        header.SetSrgb();
    return kCodecOk;
}

ResultCode ProbeHeaderBox(Jp2ByteSource& source, Jp2Header& header)
{
    bool haveSize = false;
    bool haveColour = false;
    for (;;)
    {
        BoxStart in(source);
        const BoxHeader box = ReadBoxHeader(in);
        if (box.type == kImageHeaderBox)
        {
            header.height = in.Be<uint32_t>();
            header.width = in.Be<uint32_t>();
            header.components = in.Be<uint16_t>();
            header.depthByte = in.Byte();
            RETURN_IF_FAILED(in.Status());
            haveSize = true;
        }
        else if (box.type == kColourBox)
        {
            if (ReadColourMethod(in) == ColourMethod::Enumerated)
                header.colourSpace = in.Be<uint32_t>();
            RETURN_IF_FAILED(in.Status());
            haveColour = true;
        }
        // Tested before the skip, because a box that runs to the end has no successor to move to.
        if (box.runsToEnd || (haveSize && haveColour))
            return kCodecOk;
        RETURN_IF_FAILED(SkipBox(source, box));
    }
}

BoxHeader PeekBoxHeader(Jp2ByteSource& source)
{
    BoxStart in(source);
    return ReadBoxHeader(in);
}

} // namespace

uint32_t Jp2ByteSource::ReadFully(MutableByteSpan buffer)
{
    uint32_t filled = 0;
    while (filled < buffer.size())
    {
        const uint32_t count = Read(buffer.subspan(filled));
        // A count beyond the room left ends the loop unadded, so the result never exceeds the
        // buffer's size.
        if (count == 0 || count > buffer.size() - filled)
            break;
        filled += count;
    }
    return filled;
}

ResultCode ProbeJpeg2000Header(Jp2ByteSource& source, Jp2Header& header)
{
    header = {};
    BoxHeader box = PeekBoxHeader(source);
    if (box.type != kSignatureBox)
        return ProbeCodestream(source, header);

    for (; box.type != kHeaderBox; box = PeekBoxHeader(source))
    {
        if (box.runsToEnd)
            return kCodecOk;
        RETURN_IF_FAILED(SkipBox(source, box));
    }
    // Passes only the box's own header, which leaves the source at the first box inside.
    if (!source.Seek(box.headerLength, SeekOrigin::Current))
        return kJp2ProbeDamaged;
    return ProbeHeaderBox(source, header);
}
