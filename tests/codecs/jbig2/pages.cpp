/*
 * Turns JBIG2 pages into PBM files, so that tests can compare pages as plain bytes. DecodePagesBy
 * feeds a new codec piece by piece, signals the end of the data and then takes each page either
 * from the bitmap that the codec keeps or from the rows it hands to a PbmSink. DecodePages runs
 * both ways and requires them to agree.
 */
#include "tests/codecs/jbig2/pages.h"

namespace test
{
namespace
{

Bytes ToPbm(const uint8_t* rows, uint32_t width, uint32_t height)
{
    const std::string header = "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    Bytes file(header.begin(), header.end());
    // Rows are Jbig2RowBytes apart in memory, but a PBM row ends with its last used byte, so the
    // rest is left out: 13 pixels give 2 bytes.
    for (uint32_t y = 0; y < height; ++y, rows += Jbig2RowBytes(width))
        file.insert(file.end(), rows, rows + PackedBytes(width, 1));
    return file;
}

} // namespace

Bytes ToPbm(const jbig2::CJbig2Bitmap& bitmap)
{
    return ToPbm(bitmap.Row(0), bitmap.Width(), bitmap.Height());
}

Bytes PbmOfPage(CJbig2Codec& codec, uint32_t index)
{
    Jbig2PageInfo info;
    if (Failed(codec.GetPageInfo(index, info)) || !codec.GetPageBits(index))
        return {};
    return ToPbm(codec.GetPageBits(index), info.width, info.height);
}

namespace
{

// Collects the rows that the codec hands on, and checks that it hands each once, from the top. The page's size is
// settled once it is decoded.
class PbmSink final : public Jbig2RowSink
{
public:
    PbmSink(CJbig2Codec& codec, uint32_t index) : m_codec(codec), m_index(index) {}

    ResultCode TakeRows(uint32_t top, uint32_t count, const uint8_t* rows, uint32_t stride) override
    {
        if (m_rows == 0)
            REQUIRE_OK(m_codec.GetPageInfo(m_index, m_page));
        CHECK(top == m_rows);
        // Compares with the rows still open instead of adding count to m_rows, so a huge count
        // cannot wrap round and pass.
        CHECK(count <= m_page.height - m_rows);
        for (uint32_t y = 0; y < count; ++y, rows += stride)
            m_pixels.insert(m_pixels.end(), rows, rows + PackedBytes(m_page.width, 1));
        m_rows += count;
        return kOk;
    }

    // Empty when the page has no rows.
    Bytes Pbm() const
    {
        if (m_rows == 0)
            return {};
        // With fewer rows, the header would promise more pixels than follow it.
        CHECK(m_rows == m_page.height);
        const std::string header = "P4\n" + std::to_string(m_page.width) + " " + std::to_string(m_page.height) + "\n";
        Bytes file(header.begin(), header.end());
        file.insert(file.end(), m_pixels.begin(), m_pixels.end());
        return file;
    }

private:
    // Held by reference, so the codec must outlive the sink.
    CJbig2Codec& m_codec;
    uint32_t m_index;
    Jbig2PageInfo m_page;
    uint32_t m_rows = 0;
    Bytes m_pixels;
};

} // namespace

// The piece size must be at least 1, or the loop over the data would never advance.
DecodedPages DecodePagesBy(Delivery delivery, ByteSpan data, Jbig2Input input, size_t pieceSize)
{
    DecodedPages decoded;
    // Keeps the first failure and lets the work go on, so the pages behind a damaged one are still
    // collected.
    const auto note = [&](ResultCode result) {
        if (Succeeded(decoded.result) && Failed(result))
            decoded.result = result;
    };

    CJbig2Codec codec;
    codec.OpenDecoder(input);
    while (!data.empty())
    {
        const ByteSpan piece = data.first(std::min(pieceSize, data.size()));
        note(codec.Write(piece));
        data = data.subspan(piece.size());
    }
    note(codec.EndOfData());
    for (int32_t index = 0; index < codec.GetPageCount(); ++index)
    {
        if (delivery == Delivery::Bitmap)
        {
            note(codec.DecodePage(index));
            // The pixels are copied before ReleasePage. A page that failed still adds an entry, so
            // positions in the list match page numbers.
            decoded.pages.push_back(PbmOfPage(codec, index));
            codec.ReleasePage(index);
            continue;
        }
        PbmSink sink(codec, index);
        note(codec.DecodePage(index, sink));
        decoded.pages.push_back(sink.Pbm());
    }
    return decoded;
}

DecodedPages DecodePages(ByteSpan data, Jbig2Input input, size_t pieceSize)
{
    DecodedPages decoded = DecodePagesBy(Delivery::Bitmap, data, input, pieceSize);
    const DecodedPages handedOn = DecodePagesBy(Delivery::Rows, data, input, pieceSize);
    CHECK(handedOn.result == decoded.result);
    CHECK(handedOn.pages == decoded.pages);
    return decoded;
}

} // namespace test
