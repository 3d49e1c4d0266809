#include "pdf/filters/stream_reader.h"

#include "pdf/objects/scalars.h"

bool PdfStreamReader::IsSameFilter(const PdfStreamReader* other) const
{
    return other && other->GetFilterKind() == GetFilterKind();
}

Owned<CPdfObject> PdfStreamReader::MakeDecodeParms() const
{
    return MakeOwned<CPdfNull>();
}

ResultCode PdfStreamReader::Skip(uint32_t size, uint32_t& count)
{
    uint8_t discarded[kWorkBufferSize];
    for (count = 0; count < size;)
    {
        uint32_t read = 0;
        const ResultCode result = Read({discarded, std::min(size - count, kWorkBufferSize)}, read);
        if (Failed(result))
            return Delivered(count, result);
        count += read;
    }
    return kOk;
}

ResultCode PdfStreamReader::ReadSource(MutableByteSpan room, ByteSpan& chunk)
{
    chunk = {};
    uint32_t count = 0;
    RETURN_IF_FAILED(m_source->Read(singleByte ? room.first(1) : room, count));
    if (count == 0)
        return kPdfEndOfData;
    RETURN_IF_FAILED(Charge(count));
    chunk = room.first(count);
    return kOk;
}
