/*
 * Recognises Windows, placeable and enhanced metafiles by their headers, and turns each into an
 * enhanced metafile handle for the page. The first two kinds pass through ConvertWmf, which needs
 * a screen device context and a placement; the third is handed to GDI directly. In both cases the
 * file's records are walked before GDI sees them. All loaders end in AdoptPicture, which checks
 * the size and gives the page its format, size and handle.
 */
#include "imaging/formats/metafile/metafile_loaders.h"

#include "foundation/byte_reader.h"
#include "foundation/windows/gdi.h"

namespace
{

using UniqueMetafile = UniqueResource<HENHMETAFILE, DeleteEnhMetaFile>;

constexpr uint16_t kMemoryMetafile = 1;
constexpr uint16_t kFirstUnknownVersion = 0x0700;
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int kHundredthsPerMm = 100;

#pragma pack(push, 1)
// Unpacked, the struct would be padded from 22 to 24 bytes, and the metafile behind it would be
// looked for two bytes too far.
struct PlaceableHeader
{
    uint32_t key;
    uint16_t handle;
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
    uint16_t unitsPerInch;
    uint32_t reserved;
    uint16_t checksum;
};
#pragma pack(pop)
// The headers are filled straight from file bytes, so their sizes must be those of the file
// layout.
static_assert(sizeof(METAHEADER) == 18 && sizeof(PlaceableHeader) == 22 && sizeof(ENHMETAHEADER) == 108);

// A stream too short for the header gives a verdict made from the read's error code, and `judge`
// is not called.
template <typename Header, typename Judge>
ProbeVerdict ProbeHeader(CStream& stream, Judge judge)
{
    Header header;
    const StreamResult read = stream.ReadBytes(MutableBytesOf(header));
    return Failed(read) ? ProbeVerdict{ToUInt32(read.Code())} : judge(header);
}

// GDI plays records inside this process, so it gets only those whose lengths stay inside the file and lead on.
bool HasSoundWmfRecords(ByteSpan metafile)
{
    constexpr uint32_t kRecordHeaderWords = 3;
    ByteReader in(metafile, kMetafileInvalidFileFormat);
    in.Skip(sizeof(METAHEADER));
    while (!in.AtEnd())
    {
        // The length counts 16-bit words and includes the three of the record's own header: a
        // length of 5 leaves 4 bytes to skip.
        const auto words = in.Le<uint32_t>();
        const auto function = in.Le<uint16_t>();
        // Function 0 ends the metafile. It is tested before the length, so the length of the end
        // record does not matter.
        if (function == 0)
            break;
        // A smaller length would wrap in the subtraction below.
        if (words < kRecordHeaderWords)
            return false;
        // Multiplied in 64 bits, as a 32-bit count of words can exceed 32 bits in bytes.
        in.Skip((words - kRecordHeaderWords) * uint64_t{sizeof(WORD)});
    }
    return Succeeded(in.Status());
}

bool HasSoundEmfRecords(ByteSpan metafile)
{
    ByteReader in(metafile, kMetafileInvalidFileFormat);
    while (!in.AtEnd())
    {
        const auto type = in.Le<uint32_t>();
        // Here the length is in bytes and includes the 8 of type and length.
        const auto bytes = in.Le<uint32_t>();
        if (bytes < sizeof(EMR))
            return false;
        in.Skip(bytes - sizeof(EMR));
        // Tested after the skip, so the end record too must lie wholly inside the file.
        if (type == EMR_EOF)
            break;
    }
    return Succeeded(in.Status());
}

UniqueMetafile ConvertWmf(ByteSpan metafile, HDC screen, const METAFILEPICT& picture)
{
    // The empty handle is turned into an invalid format error by GetHeader or AdoptPicture.
    if (!HasSoundWmfRecords(metafile))
        return {};

    // GDI refuses an odd size, and a last odd byte is no part of any record.
    const auto size = static_cast<UINT>(metafile.size() / sizeof(WORD) * sizeof(WORD));
    return UniqueMetafile(SetWinMetaFileBits(size, metafile.data(), screen, &picture));
}

bool GetHeader(const UniqueMetafile& metafile, ENHMETAHEADER& header)
{
    return metafile && GetEnhMetaFileHeader(metafile.Get(), sizeof(header), &header) != 0;
}

// Takes the size in 64 bits, so that the difference of two 32-bit edges cannot overflow before it
// is checked. On refusal the handle is deleted with the parameter; on success Release passes it to
// the page.
ResultCode AdoptPicture(PageInfo& info, UniqueMetafile metafile, int64_t width, int64_t height)
{
    if (!metafile || std::min(width, height) <= 0 || std::max(width, height) > INT32_MAX)
        return kMetafileInvalidFileFormat;
    info.SetFormat(PixelFormat::Vector);
    info.SetSize(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    info.metafile = metafile.Release();
    return kOk;
}

METAFILEPICT PlaceOnScreen(HDC screen, int width, int height)
{
    const int pixelsAcross = GetDeviceCaps(screen, HORZRES);
    const int pixelsDown = GetDeviceCaps(screen, VERTRES);
    int mmAcross = GetDeviceCaps(screen, HORZSIZE);
    int mmDown = GetDeviceCaps(screen, VERTSIZE);

    // A rotated display may still report its old physical size.
    if (pixelsAcross > pixelsDown && mmAcross < mmDown)
        std::swap(mmAcross, mmDown);
    return {MM_ANISOTROPIC, MulDiv(width * kHundredthsPerMm, pixelsAcross, mmAcross),
            MulDiv(height * kHundredthsPerMm, pixelsDown, mmDown), nullptr};
}

// A description that does not lie inside the file is left out. False when memory is out.
bool SetDescription(PropList& properties, ByteSpan file, const ENHMETAHEADER& header)
{
    ByteReader in(file, kMetafileInvalidFileFormat);
    in.SeekTo(header.offDescription);
    // Multiplied in 64 bits, since the count comes from the file. An empty result is a success
    // without a description.
    const ByteSpan bytes = in.Bytes(header.nDescription * uint64_t{sizeof(WCHAR)});
    return bytes.empty() || PropList_SetText(properties, kPropDescription, reinterpret_cast<const WCHAR*>(bytes.data()),
                                             static_cast<int32_t>(header.nDescription));
}

} // namespace

ProbeVerdict Wmf_Probe(CStream& stream)
{
    return ProbeHeader<METAHEADER>(stream, [](const METAHEADER& header) {
        // The header states its own size in words, so 18 bytes must appear as 9.
        if (header.mtType != kMemoryMetafile || header.mtHeaderSize != sizeof(header) / sizeof(WORD) ||
            header.mtVersion >= kFirstUnknownVersion)
            return ProbeVerdict::NoMatch;
        // Another value in this field weakens the verdict but does not rule the format out.
        return header.mtNoParameters == 0 ? ProbeVerdict::Match : ProbeVerdict::Possible;
    });
}

ProbeVerdict Apm_Probe(CStream& stream)
{
    return ProbeHeader<PlaceableHeader>(stream, [](const PlaceableHeader& header) {
        return header.key == kPlaceableKey ? ProbeVerdict::Match : ProbeVerdict::NoMatch;
    });
}

ProbeVerdict Emf_Probe(CStream& stream)
{
    return ProbeHeader<ENHMETAHEADER>(stream, [](const ENHMETAHEADER& header) {
        return header.dSignature == ENHMETA_SIGNATURE ? ProbeVerdict::Match : ProbeVerdict::NoMatch;
    });
}

ResultCode Wmf_LoadPicture(ByteSpan file, PageInfo& info)
{
    const ClientDc screen;
    UniqueMetafile metafile = ConvertWmf(file, screen.Get(), {MM_ISOTROPIC, -1, -1, nullptr});
    ENHMETAHEADER header{};
    if (!GetHeader(metafile, header))
        return kMetafileInvalidFileFormat;
    // This kind of file has no size in its header, so the size is taken from the converted
    // picture. The bounds belong to the local header and stay valid when the handle is moved.
    const RECTL& bounds = header.rclBounds;
    return AdoptPicture(info, std::move(metafile), int64_t{bounds.right} - bounds.left,
                        int64_t{bounds.bottom} - bounds.top);
}

ResultCode Apm_LoadPicture(ByteSpan file, PageInfo& info)
{
    PlaceableHeader header;
    if (file.size() < sizeof(header))
        return kMetafileInvalidFileFormat;
    std::memcpy(&header, file.data(), sizeof(header));

    // The size stays in the metafile's own units.
    const int width = header.right - header.left;
    const int height = header.bottom - header.top;
    const ClientDc screen;
    const METAFILEPICT placement = PlaceOnScreen(screen.Get(), width, height);
    // Behind the placeable header lies an ordinary Windows metafile. A box with swapped edges
    // gives a size that is not positive, which AdoptPicture refuses.
    return AdoptPicture(info, ConvertWmf(file.subspan(sizeof(header)), screen.Get(), placement), width, height);
}

ResultCode Emf_LoadPicture(ByteSpan file, PageInfo& info)
{
    if (!HasSoundEmfRecords(file))
        return kMetafileInvalidFileFormat;
    UniqueMetafile metafile(SetEnhMetaFileBits(static_cast<UINT>(file.size()), file.data()));
    ENHMETAHEADER header{};
    if (!GetHeader(metafile, header))
        return kMetafileInvalidFileFormat;
    // Comes before the handle is handed over, so when memory runs out the metafile is still
    // deleted here.
    if (!SetDescription(info.properties, file, header))
        return kMetafileOutOfMemory;

    // The bounds include their right and bottom edges.
    const RECTL& bounds = header.rclBounds;
    // Edges at 0 and 99 give a width of 100.
    return AdoptPicture(info, std::move(metafile), int64_t{bounds.right} - bounds.left + 1,
                        int64_t{bounds.bottom} - bounds.top + 1);
}
