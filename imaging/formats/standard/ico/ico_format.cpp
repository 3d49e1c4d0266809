// Windows icon files: each entry of the directory is a page.
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/ico/ico_image.h"
#include "imaging/formats/standard/plain_rows.h"

namespace
{

struct IconHeader
{
    uint16_t reserved;
    uint16_t type;
    uint16_t count;
};

struct IconEntry
{
    uint8_t width; // 0 stands for 256, as in the height
    uint8_t height;
    uint8_t colourCount;
    uint8_t reserved;
    uint16_t planes;
    uint16_t bitCount;
    uint32_t size;
    uint32_t offset;
};
// Both structs are filled straight from the stream, so padding in either would shift the fields
// after it.
static_assert(sizeof(IconHeader) == 6 && sizeof(IconEntry) == 16);

constexpr uint16_t kIconType = 1;
constexpr uint32_t kAlphaBits = 8;
constexpr size_t kRecognisedSize = 24;
// Byte 11 from the start of the icon: 6 for the header, 4 up to planes in the first entry, 1 for
// its high byte.
constexpr size_t kFirstPlanesHighByte = sizeof(IconHeader) + offsetof(IconEntry, planes) + 1;

// An icon in source form starts with a comment of a fixed length. It is recognised, but has no page to give.
constexpr std::string_view kCommentStart = "/*";
constexpr std::string_view kCommentEnd = "\n */\n";
constexpr int64_t kCommentEndPosition = 73;

enum class IcoKind
{
    Unknown,
    Icon,
    Text,
};

// Leaves the stream where it was.
IcoKind Ico_CheckHeader(CStream& stream)
{
    std::array<uint8_t, kRecognisedSize> start;
    if (Failed(ReadBytesAt(stream, stream.GetPosition(), start)))
        return IcoKind::Unknown;
    if (AsText(start).starts_with(kCommentStart))
    {
        std::array<uint8_t, kCommentEnd.size()> end;
        const bool found = Succeeded(ReadBytesAt(stream, kCommentEndPosition, end)) && AsText(end) == kCommentEnd;
        return found ? IcoKind::Text : IcoKind::Unknown;
    }
    IconHeader header;
    std::memcpy(&header, start.data(), sizeof(header));
    // The leading fields say little by themselves, so the first entry must also claim fewer than
    // 256 planes: 1 is stored as 01 00 and passes, 256 as 00 01 and does not.
    const bool isIcon = header.reserved == 0 && header.type == kIconType && start[kFirstPlanesHighByte] == 0;
    return isIcon ? IcoKind::Icon : IcoKind::Unknown;
}

ProbeVerdict Ico_Probe(CStream& stream)
{
    return MatchIf(Ico_CheckHeader(stream) != IcoKind::Unknown);
}

constexpr uint32_t SideOf(uint8_t stored)
{
    return stored != 0 ? stored : UINT8_MAX + 1;
}

// Open has to come first, as it sets the kind, the start and the directory that the other calls
// rely on. The stream is not kept but passed to each call.
class IcoHandle : public CMemObject
{
public:
    ResultCode Open(CStream& stream, uint32_t& pageCount)
    {
        pageCount = 0;
        m_start = stream.GetPosition();
        m_kind = Ico_CheckHeader(stream);
        if (m_kind == IcoKind::Unknown)
            return kFormatInvalidFile;
        if (m_kind == IcoKind::Icon)
            RETURN_IF_FAILED(ReadDirectory(stream));
        // A text icon counts as one page, though GetPageInfo and ReadPage both refuse it; an icon
        // with an empty directory opens with none.
        pageCount = m_kind == IcoKind::Icon ? m_directory.Count() : 1;
        return kOk;
    }

    ResultCode GetPageInfo(uint32_t page, CStream& stream, PageInfo& info)
    {
        // Without this test the empty directory would have page 0 refused as a wrong number,
        // although Open counted it.
        if (m_kind == IcoKind::Text)
            return kFormatCorruptFile;
        IcoImage image;
        RETURN_IF_FAILED(OpenImage(page, stream, image));
        // The size comes from the directory, not from the bitmap, and the two may differ;
        // IcoImage::Decode fills only the part they share.
        DescribePage(info, SideOf(m_directory[page].width), SideOf(m_directory[page].height), PixelFormat::Bgra32);
        return OutOfMemoryUnless(
            PropList_SetAll(info.properties, {{kPropFormat, kIcoDescriptor.id},
                                              {kPropImageType, image.Type()},
                                              {kPropBitsPerPixel, image.BitCount()},
                                              {kPropAlpha, image.Type() == ImageType::Rgba8 ? kAlphaBits : 0}}));
    }

    ResultCode ReadPage(uint32_t page, CStream& stream, PageInfo& info, PageOpList&, ProgressRecord& progress)
    {
        if (m_kind != IcoKind::Icon)
            return kFormatInvalidFile;
        IcoImage image;
        RETURN_IF_FAILED(OpenImage(page, stream, image));
        return HoldsPixels(info, PixelFormat::Bgra32) ? image.Decode(stream, info, progress) : kFormatInvalidArgument;
    }

private:
    ResultCode ReadDirectory(CStream& stream)
    {
        IconHeader header;
        RETURN_IF_FAILED(stream.ReadBytes(MutableBytesOf(header)));
        CArray<IconEntry> directory;
        RETURN_IF_FAILED(OutOfMemoryUnless(directory.Resize(header.count)));
        // The count is 16 bits wide, so the product is at most 65535 * 16 = 1048560 and fits in 32
        // bits.
        if (header.count != 0)
            RETURN_IF_FAILED(stream.Read(directory.Data(), header.count * uint32_t{sizeof(IconEntry)}));
        // Stored only after a complete read, so a failure leaves the member as it was.
        m_directory = std::move(directory);
        return kOk;
    }

    ResultCode OpenImage(uint32_t page, CStream& stream, IcoImage& image) const
    {
        // Also guards GetPageInfo, which indexes the directory only after this call has succeeded.
        if (page >= m_directory.Count())
            return kFormatInvalidPageNumber;
        // Offsets count from the start of the icon: with m_start 100 and an offset of 22, the
        // bitmap is at 122.
        return image.Open(stream, m_start + m_directory[page].offset);
    }

    IcoKind m_kind = IcoKind::Unknown;
    int64_t m_start = 0;
    CArray<IconEntry> m_directory;
};

} // namespace

constinit const FormatCoderTable kIcoCoder{
    .probe = Ico_Probe,
    .create = kCreateSlot<IcoHandle>,
    .release = kReleaseSlot<IcoHandle>,
    .open = kCoderSlot<&IcoHandle::Open>,
    .pageInfo = kCoderSlot<&IcoHandle::GetPageInfo>,
    .readPage = kCoderSlot<&IcoHandle::ReadPage>,
};
