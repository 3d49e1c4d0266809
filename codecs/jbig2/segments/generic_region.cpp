/*
 * Reads and writes regions whose pixels are coded directly, by MMR or by the arithmetic coder with
 * a template. ReceiveData gathers the bytes and finds the end of a region of unknown length;
 * decoding then parses the flags, splits off a trailing row count and fills either the region's
 * own bitmap or, for a page drawn in stripes, a band that passes rows on. For encoding, SetContent
 * must come first, and EncodeRegion uses the bitmap up.
 */
#include "codecs/jbig2/segments/generic_region.h"

#include "codecs/jbig2/coding/generic_coding.h"
#include "codecs/jbig2/coding/mmr_decoder.h"
#include "codecs/jbig2/page.h"

namespace jbig2
{
namespace
{

// Fields of the flag byte as first bit and width. A byte of 0x0C is not MMR, has template 2 and
// uses typical prediction.
constexpr BitField kMmr{0};
constexpr BitField kTemplate{1, 2};
constexpr BitField kTypicalPrediction{3};

constexpr std::array<uint8_t, 2> kMmrEndMarker{0x00, 0x00};
constexpr uint32_t kRowCountBytes = 4;

// Empty for MMR.
std::optional<CJbig2GenericParams> ReadCoding(ByteReader& in)
{
    const uint32_t flags = in.Byte();
    if (kMmr.Of(flags))
        return std::nullopt;
    CJbig2GenericParams params(kTemplate.Of(flags));
    params.typicalPrediction = kTypicalPrediction.Of(flags);
    ReadAtPixels(in, params.AtPixels());
    return params;
}

} // namespace

void CJbig2GenericRegion::SetContent(CJbig2Bitmap bitmap, Point position)
{
    // The size is read before the bitmap is moved from.
    m_size = bitmap.GetSize();
    m_position = position;
    m_bitmap = std::move(bitmap);
}

// T.88 7.2.7: an immediate region of unknown length ends with a marker and its real height.
ResultCode CJbig2GenericRegion::ReceiveData(ByteSpan& input)
{
    while (IsImmediate() && Header().dataLength == kUnknownLength && !input.empty())
    {
        // Input is taken only up to the next byte that could end either marker, so nothing after a
        // marker is swallowed unseen. A hit at index 4 gives a piece of 5 bytes; without a hit the
        // sum is one too large and is cut to the input's size.
        const auto lastOfMarker = std::ranges::find_if(
            input, [](uint8_t byte) { return byte == kMqEndMarker.back() || byte == kMmrEndMarker.back(); });
        ByteSpan piece = input.first(std::min<size_t>(lastOfMarker - input.begin() + 1, input.size()));
        input = input.subspan(piece.size());
        RETURN_IF_FAILED(CJbig2Segment::ReceiveData(piece));
        if (HasReachedEndMarker())
        {
            m_endsWithRowCount = true;
            // The length becomes known, which ends the loop: 50 bytes up to the marker make 54,
            // and the call below collects the last 4.
            SetDataLength(static_cast<uint32_t>(Data().size()) + kRowCountBytes);
        }
    }
    return CJbig2Segment::ReceiveData(input);
}

bool CJbig2GenericRegion::HasReachedEndMarker() const
{
    // Looks at all data so far, so a marker split between two inputs is still found. Skipping the
    // region information and the coding parameters first keeps their bytes from passing for a
    // marker.
    ByteReader in(Data(), kJbig2Failed);
    in.Skip(kRegionInfoBytes);
    const auto& marker = ReadCoding(in) ? kMqEndMarker : kMmrEndMarker;
    return in.Remaining() >= marker.size() && std::ranges::equal(in.Rest().last(marker.size()), marker);
}

ByteSpan CJbig2GenericRegion::ReadCodedBytes(ByteReader& in, uint32_t& height) const
{
    ByteSpan coded = in.Rest();
    if (m_endsWithRowCount && HasAllData() && coded.size() >= kRowCountBytes)
    {
        // Of 104 remaining bytes, the last 4 are the height and 100 are code. If data is missing,
        // the height from the region information stays.
        height = LoadBe<uint32_t>(coded.last(kRowCountBytes).data());
        coded = coded.first(coded.size() - kRowCountBytes);
    }
    return coded;
}

std::optional<RegionPlacement> CJbig2GenericRegion::Placement() const
{
    std::optional<RegionPlacement> placement = CJbig2RegionSegment::Placement();
    ByteReader in(Data(), kJbig2Failed);
    in.Skip(kRegionInfoBytes);
    ReadCoding(in);
    if (!placement || Failed(in.Status()))
        return std::nullopt;
    // Called for the height alone, so that the page judges its stripes by the real number of rows
    // before decoding.
    ReadCodedBytes(in, placement->size.height);
    return placement;
}

ResultCode CJbig2GenericRegion::DecodeRegion(CJbig2Page& page, ByteReader& in)
{
    const std::optional<CJbig2GenericParams> params = ReadCoding(in);
    RETURN_IF_FAILED(in.Status());
    // The height must be corrected before the bitmap or the band is sized by it.
    const ByteSpan coded = ReadCodedBytes(in, m_size.height);
    if (IsImmediate() && page.Rows())
        return DecodeIntoPage(page, params, coded);

    RETURN_IF_FAILED(CreateBitmap(page));
    if (!params)
        return CMmrDecoder(coded).Decode(m_bitmap);
    DecodeGeneric(*params, coded, m_bitmap);
    return kOk;
}

// The page checked beforehand that the region lies across it, below what came before, and that its operator keeps
// the region's pixels as they are.
ResultCode CJbig2GenericRegion::DecodeIntoPage(CJbig2Page& page, const std::optional<CJbig2GenericParams>& params,
                                               ByteSpan coded)
{
    // This path skips CreateBitmap, so the budget and the size limits are applied here, even
    // though only a band is held.
    RETURN_IF_FAILED(page.Budget().SpendOnBitmap(m_size));
    RETURN_IF_FAILED(CJbig2Bitmap::CheckSize(m_size));
    if (m_size.width == 0 || m_size.height == 0)
        return kOk;
    CJbig2PageRows& rows = *page.Rows();
    // Not negative: the page accepts stripes only from row 0 downwards.
    const auto top = static_cast<uint32_t>(m_position.y);
    if (!params)
    {
        // With no rows kept, the band starts empty after each hand-over; `y` counts rows of the
        // band, not of the region.
        constexpr uint32_t kNoRowsAbove = 0;
        CMmrDecoder mmr(coded);
        RETURN_IF_FAILED(mmr.Begin(m_size));
        RETURN_IF_FAILED(rows.TakeRegion(top, m_size, kNoRowsAbove,
                                         [&](CJbig2Bitmap& band, uint32_t y) { mmr.DecodeRow(band, y); }));
        return mmr.Result();
    }
    // Contexts and decoder live across all rows, because the adaptive state carries over from one
    // row to the next.
    ContextArray contexts = params->MakeContexts();
    CMqDecoder decoder(coded);
    CGenericRowDecoder generic(*params, contexts, decoder);
    return rows.TakeRegion(top, m_size, generic.RowsAbove(),
                           [&](CJbig2Bitmap& band, uint32_t y) { generic.DecodeRow(band, y); });
}

ResultCode CJbig2GenericRegion::EncodeRegion(ByteBuffer& data)
{
    CJbig2GenericParams params;
    ByteWriter out(data, kJbig2Failed);
    // Only the template is written, so the MMR and typical prediction bits stay 0. Flags, adaptive
    // pixels and code follow in the order in which decoding reads them.
    out.Byte(static_cast<uint8_t>(kTemplate.Holding(params.templateNumber)));
    WriteAtPixels(out, params.AtPixels());
    RETURN_IF_FAILED(out.Status());
    return EncodeGeneric(params, data, std::exchange(m_bitmap, {}));
}

} // namespace jbig2
