/*
 * Handles what comes before and after the coded part of a region. Decoding reads the region
 * information into the members, lets DecodeRegion of the derived class fill m_bitmap, and composes
 * an immediate region onto the page. Encoding writes the same information and then lets
 * EncodeRegion append to it.
 */
#include "codecs/jbig2/segments/region_segment.h"

#include "codecs/jbig2/page.h"

namespace jbig2
{
namespace
{

constexpr BitField kImmediateType{1};
constexpr BitField kExternalOperator{0, 3};

} // namespace

bool CJbig2RegionSegment::IsImmediate() const
{
    // Bit 1 of the type tells them apart: 38 (binary 100110) is immediate, 36 (100100) is
    // intermediate.
    return kImmediateType.Of(ToUnderlying(Header().type));
}

ResultCode CJbig2RegionSegment::CreateBitmap(CJbig2Page& page, bool black)
{
    RETURN_IF_FAILED(page.Budget().CreateBitmap(m_bitmap, m_size));
    if (black)
        m_bitmap.Fill(true);
    return kOk;
}

// Reads the raw data, which DecodeAtDepth frees, so this has to be asked before decoding.
std::optional<RegionPlacement> CJbig2RegionSegment::Placement() const
{
    ByteReader in(Data(), kJbig2Failed);
    const RegionPlacement placement = ReadRegionInfo(in);
    if (Failed(in.Status()))
        return std::nullopt;
    return placement;
}

ResultCode CJbig2RegionSegment::DecodeData(CJbig2Page& page, ByteReader& in)
{
    const RegionPlacement placement = ReadRegionInfo(in);
    RETURN_IF_FAILED(in.Status());
    m_size = placement.size;
    m_position = placement.at;
    m_externalOperator = placement.op;
    // The result is held back so that a partly drawn bitmap still reaches the page. If composing
    // fails as well, that failure is the one returned.
    const ResultCode result = DecodeRegion(page, in);
    if (IsImmediate())
        RETURN_IF_FAILED(page.ComposeRegion(m_bitmap, m_position, m_externalOperator));
    return result;
}

ResultCode CJbig2RegionSegment::EncodeData(CJbig2Page&, ByteBuffer& data)
{
    ByteWriter out(data, kJbig2Failed);
    WriteRegionInfo(out);
    RETURN_IF_FAILED(out.Status());
    return EncodeRegion(data);
}

RegionPlacement CJbig2RegionSegment::ReadRegionInfo(ByteReader& in)
{
    RegionPlacement placement;
    placement.size = {in.Be<uint32_t>(), in.Be<uint32_t>()};
    placement.at = {in.Be<int32_t>(), in.Be<int32_t>()};
    placement.op = Operator{kExternalOperator.Of(in.Byte())};
    return placement;
}

void CJbig2RegionSegment::WriteRegionInfo(ByteWriter& out) const
{
    out.Be<uint32_t>(m_size.width);
    out.Be<uint32_t>(m_size.height);
    out.Be<int32_t>(static_cast<int32_t>(m_position.x));
    out.Be<int32_t>(static_cast<int32_t>(m_position.y));
    out.Byte(static_cast<uint8_t>(kExternalOperator.Holding(ToUnderlying(m_externalOperator))));
}

} // namespace jbig2
