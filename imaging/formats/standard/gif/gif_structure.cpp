/*
 * Walks the blocks of a GIF file and notes the place, the area and the control values of its
 * images, skipping their pixel data. Gif_ReadStructure reads the logical screen first, because
 * that decides whether blanks are read as zeros and leaves the stream at the first block.
 * BlockScanner then goes from block to block, keeping the latest control values for the images
 * that follow. At the end the screen is fitted to the images found.
 */
#include "imaging/formats/standard/gif/gif_structure.h"

#include "foundation/byte_reader.h"
#include "foundation/text/conversion.h"
#include "imaging/formats/standard/gif/gif_input.h"
#include "imaging/formats/standard/results.h"
#include "imaging/formats/standard/rgb_triples.h"

#include <utility>

namespace
{

constexpr size_t kScreenSize = 7;
constexpr size_t kScreenFlagsOffset = 4;
constexpr size_t kScreenBackgroundOffset = 5;
constexpr size_t kImageDescriptorSize = 9;
constexpr uint8_t kPlainTextHeaderSize = 12;
constexpr uint8_t kPrivateLabel = 0xF1;
constexpr uint16_t kTwoBlanks = 0x2020;
constexpr size_t kLookAheadSize = 512;

// A background index of ' ' that no table has is a zero that was replaced.
bool HasSpacesForZeros(ByteSpan screen)
{
    const uint8_t flags = screen[kScreenFlagsOffset];
    // A table of 32 colours or fewer ends at index 31 at the latest, so it cannot hold ' ', which
    // is 32; one of 64 can.
    return screen[kScreenBackgroundOffset] == ' ' && (!(flags & kGifHasTable) || GifTableSize(flags) <= ' ');
}

// The bytes start with a whole run of sub-blocks, and a block follows it.
bool StartsWithWholeRun(ByteSpan bytes)
{
    size_t at = 0;
    while (at < bytes.size() && bytes[at] != 0)
        at += bytes[at] + 1u;
    // For the bytes 2, a, b, 0 and an introducer, the loop stops at 3 and this moves on to 4, the
    // introducer. Bytes that end before the terminator fail here too.
    if (++at >= bytes.size())
        return false;
    return bytes[at] == kGifExtension || bytes[at] == kGifImage || bytes[at] == kGifTrailer;
}

// The bytes start with the extension introducer.
bool StartsWithWellFormedExtension(ByteSpan bytes)
{
    ByteReader in(bytes, kFormatCorruptFile);
    in.Skip(1);
    const uint8_t label = in.Byte();
    if (!StartsWithWholeRun(in.Rest()))
        return false;
    const uint8_t firstSize = in.Byte();
    in.Skip(firstSize);
    if (label == kGifControlLabel)
        return firstSize == kGifControlSize && in.Byte() == 0;
    return label == kPrivateLabel || (label == kGifPlainTextLabel && firstSize == kPlainTextHeaderSize);
}

class BlockScanner
{
public:
    BlockScanner(CStream& stream, GifStructure& file) : m_input(stream, file.spaceAsZero), m_file(file) {}

    // Succeeds only when it reaches the trailer.
    ResultCode Gif_ScanBlocks()
    {
        for (int32_t block; (block = m_input.Byte()) != kGifTrailer;)
        {
            // A byte that starts neither an image nor an extension is taken as the length of a
            // sub-block to skip. A stray zero thus passes as an empty run, and the end of the file
            // fails in SkipSubBlocks.
            if (block == kGifImage)
                RETURN_IF_FAILED(ScanImage());
            else
                RETURN_IF_FAILED(block == kGifExtension ? ScanExtension() : SkipSubBlocks(block));
        }
        return kOk;
    }

private:
    ResultCode SkipSubBlocks(int32_t length)
    {
        for (; length != 0; length = m_input.Byte())
        {
            if (length == GifInput::kEnd || !m_input.Gif_SkipBytes(length))
                return m_input.Shortfall();
        }
        return kOk;
    }

    ResultCode ScanExtension()
    {
        const int32_t label = m_input.Byte();
        const int32_t length = m_input.Byte();
        if (label == kGifControlLabel)
            return ReadControl();
        return label == kGifCommentLabel && length > 0 ? ReadComment(length) : SkipSubBlocks(length);
    }

    // Leaves the terminator, which passes for an empty run of sub-blocks.
    ResultCode ReadControl()
    {
        std::array<uint8_t, kGifControlSize> bytes;
        if (!m_input.ReadAll(bytes))
            return m_input.Shortfall();
        ByteReader in(bytes, kFormatCorruptFile);
        const uint8_t flags = in.Byte();
        // The whole struct is replaced, so an earlier transparent index goes even when the flag
        // below is not set.
        m_control = {static_cast<GifDisposal>(flags >> kGifDisposalShift & kGifDisposalMask), in.Le<uint16_t>()};
        if (flags & kGifHasTransparency)
            m_control.transparentIndex = in.Byte();
        return kOk;
    }

    ResultCode ReadComment(size_t length)
    {
        // The extra zeroed byte ends the text even when the sub-block has its full length.
        std::array<uint8_t, kGifLargestSubBlock + 1> text{};
        if (!m_input.ReadAll(MutableByteSpan(text).first(length)))
            return m_input.Shortfall();
        RETURN_IF_FAILED(OutOfMemoryUnless(Succeeded(StrBufAppendAnsiAsWide(m_file.comment, AsText(text).data()))));
        // The text comes from the first sub-block; later ones are skipped. A further comment
        // extension is appended to the same string.
        return SkipSubBlocks(m_input.Byte());
    }

    ResultCode ScanImage()
    {
        std::array<uint8_t, kImageDescriptorSize> bytes;
        if (!m_input.ReadAll(bytes))
            return m_input.Shortfall();
        ByteReader in(bytes, kFormatCorruptFile);
        uint16_t left = in.Le<uint16_t>();
        uint16_t top = in.Le<uint16_t>();
        // 0x2020 is 8224, so two blank offsets of which at least one lies beyond the screen are
        // taken for zeros that were replaced. This is checked whatever spaceAsZero says.
        if (left == kTwoBlanks && top == kTwoBlanks && (left > m_file.width || top > m_file.height))
            left = top = 0;
        // Items in braces are evaluated from left to right, so the width is read before the
        // height, as the file has them.
        const Rect area{left, top, left + in.Le<uint16_t>(), top + in.Le<uint16_t>()};
        const GifImageRecord image{area, in.Byte(), m_input.Position(), m_control};
        // Recorded before the data is skipped, so an image whose data breaks off still has its
        // page.
        RETURN_IF_FAILED(OutOfMemoryUnless(m_file.images.Append(image)));
        m_control.transparentIndex.reset();

        const uint32_t tableBytes = image.HasLocalTable() ? GifTableSize(image.flags) * kTripleSize : 0;
        constexpr uint32_t kCodeSizeBytes = 1;
        return m_input.Gif_SkipBytes(tableBytes + kCodeSizeBytes) ? Gif_SkipImageData() : m_input.Shortfall();
    }

    ResultCode Gif_SkipImageData()
    {
        while (!IsTerminatorLost())
        {
            const int32_t length = m_input.Byte();
            if (length == 0)
                break;
            if (length == GifInput::kEnd || !m_input.Gif_SkipBytes(length))
                return m_input.Shortfall();
        }
        return kOk;
    }

    // The extension introducer is also a sub-block's length, and that reading wins where both fit.
    bool IsTerminatorLost()
    {
        if (m_input.Peek() != kGifExtension)
            return false;
        std::array<uint8_t, kLookAheadSize> buffer;
        const ByteSpan ahead = m_input.LookAhead(buffer);
        // True leaves the introducer unread, and Gif_ScanBlocks then takes it as the next block.
        return StartsWithWellFormedExtension(ahead) && !StartsWithWholeRun(ahead);
    }

    GifInput m_input;
    GifStructure& m_file;
    GifControl m_control; // disposal and delay hold until the next extension, transparency for one image
};

ResultCode ReadLogicalScreen(CStream& stream, GifStructure& file)
{
    std::array<uint8_t, kScreenSize> screen;
    RETURN_IF_FAILED(stream.ReadBytes(screen));
    file.spaceAsZero = HasSpacesForZeros(screen);
    if (file.spaceAsZero)
        std::ranges::replace(screen, ' ', 0);
    ByteReader in(screen, kFormatCorruptFile);
    file.width = in.Le<uint16_t>();
    file.height = in.Le<uint16_t>();
    file.flags = in.Byte();
    file.backgroundIndex = in.Byte();
    if (!(file.flags & kGifHasTable))
        return kOk;
    file.globalTablePosition = stream.GetPosition();
    return stream.Seek(SeekOrigin::Current, GifTableSize(file.flags) * kTripleSize).Code();
}

// No screen of the format reaches past its largest side, so an image that does has a damaged place: it sizes nothing,
// and shows only where other images make room. Cut to the largest side, it would make a screen too large to hold; cut
// to 16 bits, one that it does not lie on. Where no image fits, the declared screen stays.
void FitScreenToImages(GifStructure& file)
{
    bool fitted = false;
    Rect screen;
    for (const GifImageRecord& image : file.images)
    {
        if (std::cmp_greater(image.area.right, kGifLargestSide) || std::cmp_greater(image.area.bottom, kGifLargestSide))
            continue;
        // An image of 50 x 50 at 0, 0 and one of 40 x 40 at 40, 60 give a screen of 80 x 100, even
        // if the file declares a larger one.
        screen.right = std::max(screen.right, image.area.right);
        screen.bottom = std::max(screen.bottom, image.area.bottom);
        fitted = true;
    }
    if (!fitted)
        return;
    file.width = RectWidth(screen);
    file.height = RectHeight(screen);
}

} // namespace

bool Gif_CheckSignature(CStream& stream)
{
    // The two signatures have the same length, so one read serves both.
    std::array<uint8_t, kGif89Signature.size()> start;
    return Succeeded(stream.ReadBytes(start)) && (AsText(start) == kGif87Signature || AsText(start) == kGif89Signature);
}

ResultCode Gif_ReadStructure(CStream& stream, GifStructure& file)
{
    file = {};
    RETURN_IF_FAILED(ReadLogicalScreen(stream, file));
    const ResultCode scanned = BlockScanner(stream, file).Gif_ScanBlocks();
    // A failure is forgiven once an image has been found, except lack of memory, which says
    // nothing about the file.
    if (scanned == kFormatOutOfMemory || (Failed(scanned) && file.images.IsEmpty()))
        return scanned;
    // Here the scan has reached the trailer without an image. A global table still makes one blank
    // page of the declared size; without a table the file has no pages.
    if (file.images.IsEmpty() && file.globalTablePosition != 0)
        RETURN_IF_FAILED(OutOfMemoryUnless(file.images.Append({RectOfSize(file.width, file.height)})));
    FitScreenToImages(file);
    return kOk;
}
