#include "codecs/jbig2/segments/generic_region.h"

#include "codecs/jbig2/coding/generic_coding.h"
#include "codecs/jbig2/coding/mmr_decoder.h"

namespace jbig2
{
namespace
{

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
    m_size = bitmap.GetSize();
    m_position = position;
    m_bitmap = std::move(bitmap);
}

// T.88 7.2.7: an immediate region of unknown length ends with a marker and its real height.
ResultCode CJbig2GenericRegion::ReceiveData(ByteSpan& input)
{
    while (IsImmediate() && Header().dataLength == kUnknownLength && !input.empty())
    {
        const auto lastOfMarker = std::ranges::find_if(
            input, [](uint8_t byte) { return byte == kMqEndMarker.back() || byte == kMmrEndMarker.back(); });
        ByteSpan piece = input.first(std::min<size_t>(lastOfMarker - input.begin() + 1, input.size()));
        input = input.subspan(piece.size());
        RETURN_IF_FAILED(CJbig2Segment::ReceiveData(piece));
        if (HasReachedEndMarker())
        {
            m_endsWithRowCount = true;
            SetDataLength(static_cast<uint32_t>(Data().size()) + kRowCountBytes);
        }
    }
    return CJbig2Segment::ReceiveData(input);
}

bool CJbig2GenericRegion::HasReachedEndMarker() const
{
    ByteReader in(Data(), kJbig2Failed);
    in.Skip(kRegionInfoBytes);
    const auto& marker = ReadCoding(in) ? kMqEndMarker : kMmrEndMarker;
    return in.Remaining() >= marker.size() && std::ranges::equal(in.Rest().last(marker.size()), marker);
}

ResultCode CJbig2GenericRegion::DecodeRegion(CJbig2Page& page, ByteReader& in)
{
    const std::optional<CJbig2GenericParams> params = ReadCoding(in);
    RETURN_IF_FAILED(in.Status());
    ByteSpan coded = in.Rest();
    if (m_endsWithRowCount && HasAllData())
    {
        m_size.height = LoadBe<uint32_t>(coded.last(kRowCountBytes).data());
        coded = coded.first(coded.size() - kRowCountBytes);
    }

    RETURN_IF_FAILED(CreateBitmap(page));
    if (!params)
        return CMmrDecoder(coded).Decode(m_bitmap);
    DecodeGeneric(*params, coded, m_bitmap);
    return kOk;
}

ResultCode CJbig2GenericRegion::EncodeRegion(ByteBuffer& data)
{
    CJbig2GenericParams params;
    ByteWriter out(data, kJbig2Failed);
    out.Byte(static_cast<uint8_t>(kTemplate.Holding(params.templateNumber)));
    WriteAtPixels(out, params.AtPixels());
    RETURN_IF_FAILED(out.Status());
    return EncodeGeneric(params, data, std::exchange(m_bitmap, {}));
}

} // namespace jbig2
