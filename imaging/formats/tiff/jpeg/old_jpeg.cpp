/*
 * Assembles one complete JPEG datastream from the scattered parts of a Compression 6 page. If the
 * directory points to an interchange stream, that is used, with the strips after it unless it
 * already contains them. Otherwise HeaderBuilder writes a header from the directory's tables, size
 * and subsampling, and the strips follow as the scan's data. The result is a list of segments that
 * the codec later reads in order.
 */
#include "imaging/formats/tiff/jpeg/old_jpeg.h"

#include "foundation/byte_writer.h"
#include "imaging/formats/tiff/pixels/ycbcr.h"

#include <numeric>

namespace
{

constexpr uint32_t kMaxComponents = 4;
constexpr uint32_t kQuantisers = 64;
constexpr uint32_t kCodeLengths = 16;
// The upper half of a Huffman table's id is its class and the lower half its number, so the AC
// table of component 2 gets 0x12 and its DC table 0x02.
constexpr uint8_t kAcClass = 0x10;

// Two 4-bit fields.
uint8_t Nibbles(uint32_t high, uint32_t low)
{
    return static_cast<uint8_t>(high << 4 | low);
}

// Each component has tables of its own, numbered as it is.
class HeaderBuilder
{
public:
    HeaderBuilder(const TiffDirectory& directory, ByteBuffer& header)
        : m_directory(directory), m_components(directory.info.samplesPerPixel), m_out(header, kTiffOutOfMemory)
    {
    }

    ResultCode Build()
    {
        const TiffImageInfo& info = m_directory.info;
        // The frame header has 16 bits for each dimension, and the offsets array in PutTables has
        // room for four components.
        if (m_components == 0 || m_components > kMaxComponents || std::max(info.width, info.length) > UINT16_MAX)
            return kTiffInvalidStructure;
        m_out.Bytes(jpeg::kStartOfImage);
        PutJfif();
        RETURN_IF_FAILED(PutTables(TiffTag::JpegAcTables, jpeg::kMarkerDht, kAcClass));
        RETURN_IF_FAILED(PutTables(TiffTag::JpegDcTables, jpeg::kMarkerDht, 0));
        RETURN_IF_FAILED(PutTables(TiffTag::JpegQTables, jpeg::kMarkerDqt, 0));
        PutFrame();
        PutScan();
        return m_out.Status();
    }

private:
    void Put16(size_t value) { m_out.Be<uint16_t>(static_cast<uint16_t>(value)); }

    void Begin(uint8_t marker, size_t contentBytes)
    {
        m_out.Byte(jpeg::kMarkerPrefix);
        m_out.Byte(marker);
        // A JPEG segment's length counts its own two bytes but not the marker. The JFIF segment
        // has 8 + 6 = 14 bytes of content and is written with 16.
        Put16(contentBytes + sizeof(uint16_t));
    }

    void PutJfif()
    {
        constexpr uint8_t kVersionInInches[] = {'J', 'F', 'I', 'F', 0, 1, 1, 1};
        Begin(jpeg::kMarkerApp0, sizeof(kVersionInInches) + 3 * sizeof(uint16_t));
        m_out.Bytes(kVersionInInches);
        Put16(m_directory.info.xResolution);
        Put16(m_directory.info.yResolution);
        Put16(0); // no thumbnail
    }

    ResultCode PutTables(TiffTag tag, uint8_t marker, uint8_t tableClass)
    {
        uint32_t offsets[kMaxComponents];
        // The directory may list fewer tables than there are components, and the last one then
        // serves the rest: with two offsets and three components, components 1 and 2 both get the
        // second. Each still receives a copy under its own number, which the frame and the scan
        // refer to.
        const uint32_t count = m_directory.Read(tag, TiffTagEntry_ReadU32, {offsets, m_components});
        if (count == 0)
            return kTiffInvalidStructure;
        for (uint32_t i = 0; i < m_components; ++i)
            RETURN_IF_FAILED(PutTable(marker, static_cast<uint8_t>(tableClass | i), offsets[std::min(i, count - 1)]));
        return kOk;
    }

    // A Huffman table is the number of codes of each length, and then a value for each code.
    ResultCode PutTable(uint8_t marker, uint8_t id, uint32_t offset)
    {
        // Room for the 16 counts and at most 256 values, the largest Huffman table accepted.
        uint8_t table[kCodeLengths + UINT8_MAX + 1];
        size_t size = kQuantisers;
        if (marker == jpeg::kMarkerDht)
        {
            RETURN_IF_FAILED(m_directory.file.ReadBytes(offset, {table, kCodeLengths}));
            // The sum starts at 16 for the counts themselves, so counts that add up to 12 give 28
            // bytes. Counts from a damaged file can add up to far more than the buffer holds,
            // which is why the size is checked before the second read. That read starts at the
            // same offset and fetches counts and values together.
            size = std::accumulate(table, table + kCodeLengths, kCodeLengths);
        }
        if (size > sizeof(table))
            return kTiffInvalidStructure;
        RETURN_IF_FAILED(m_directory.file.ReadBytes(offset, {table, size}));
        Begin(marker, sizeof(id) + size);
        m_out.Byte(id);
        m_out.Bytes({table, size});
        return kOk;
    }

    void PutFrame()
    {
        constexpr uint8_t kPrecision = 8;
        const YCbCrSubsampling luma = TiffSubsamplingOf(m_directory);
        Begin(jpeg::kMarkerSof0, 6 + 3 * m_components);
        m_out.Byte(kPrecision);
        Put16(m_directory.info.length);
        Put16(m_directory.info.width);
        m_out.Byte(static_cast<uint8_t>(m_components));
        for (uint32_t i = 0; i < m_components; ++i)
        {
            m_out.Byte(static_cast<uint8_t>(i + 1));
            // Only the first component carries the subsampling factors: 2 by 2 gives 0x22, and the
            // others get 0x11.
            m_out.Byte(i == 0 ? Nibbles(luma.horizontal, luma.vertical) : Nibbles(1, 1));
            m_out.Byte(static_cast<uint8_t>(i));
        }
    }

    void PutScan()
    {
        // A baseline scan covers coefficients 0 to 63 in one go, without successive approximation.
        constexpr uint8_t kAllCoefficients[] = {0, kQuantisers - 1, 0};
        Begin(jpeg::kMarkerSos, 1 + 2 * m_components + sizeof(kAllCoefficients));
        m_out.Byte(static_cast<uint8_t>(m_components));
        for (uint32_t i = 0; i < m_components; ++i)
        {
            m_out.Byte(static_cast<uint8_t>(i + 1));
            // The DC and AC tables share the component's index, as PutTables numbered them.
            m_out.Byte(Nibbles(i, i));
        }
        m_out.Bytes(kAllCoefficients);
    }

    const TiffDirectory& m_directory;
    uint32_t m_components;
    ByteWriter m_out;
};

// The run may be the whole datastream, or only its header. Answers whether the strips still have to follow it.
bool AddInterchangeRun(const TiffDirectory& directory, uint32_t start, uint32_t firstStrip, TiffJpegSegments& segments)
{
    uint32_t length = directory.Scalar(TiffTag::JpegInterchangeFormatLength).value_or(0);
    // Without a usable length, the run extends to the end of the file.
    if (length == 0)
        length = directory.file.BytesFrom(start);
    if (!segments.HasStartOfImage(start))
        segments.AddBytes(jpeg::kStartOfImage);
    segments.AddRun(start, length);
    // The strips are left out if the first one starts inside the run. For a run of 500 bytes at
    // 1000, a strip at 1200 is already contained, while one at 1500 has to follow. Comparing with
    // `start` first keeps the unsigned subtraction from wrapping.
    return firstStrip < start || firstStrip - start >= length;
}

} // namespace

ResultCode TiffJpeg_BuildOldJpegStream(const TiffDirectory& directory, const TiffStripTable& strips,
                                       TiffJpegSegments& segments)
{
    // An offset of 0 is treated like a missing entry, and the header is then built from the
    // tables.
    if (const uint32_t start = directory.Scalar(TiffTag::JpegInterchangeFormat).value_or(0); start != 0)
    {
        if (!AddInterchangeRun(directory, start, strips.entries[0].offset, segments))
            return segments.Status();
    }
    else
    {
        ByteBuffer header;
        RETURN_IF_FAILED(HeaderBuilder(directory, header).Build());
        segments.AddBytes(header.Span());
    }
    for (const TiffStripEntry& strip : strips.entries)
        segments.AddRun(strip.offset, strip.byteCount);
    // The strips hold scan data in file order, and the marker closes the image after the last of
    // them.
    segments.AddBytes(jpeg::kEndOfImage);
    return segments.Status();
}
