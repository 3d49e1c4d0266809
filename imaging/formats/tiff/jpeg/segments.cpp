/*
 * Queues runs of the file and copied bytes in order, and hands them out as one continuous stream.
 * AddRun and AddBytes append segments, and Read uses them up from the front. Once the status has
 * failed, Read delivers nothing more.
 */
#include "imaging/formats/tiff/jpeg/segments.h"

void TiffJpegSegments::AddRun(uint64_t offset, uint32_t length)
{
    Add({static_cast<uint32_t>(offset), std::min(length, m_file.BytesFrom(offset)), true});
}

void TiffJpegSegments::AddBytes(ByteSpan bytes)
{
    // Added before the append, since the count at this point is where the new bytes will start.
    Add({m_bytes.Count(), static_cast<uint32_t>(bytes.size()), false});
    if (!m_bytes.AppendRange(bytes))
        m_status = kTiffOutOfMemory;
}

bool TiffJpegSegments::HasStartOfImage(uint64_t offset) const
{
    uint8_t marker[jpeg::kMarkerBytes];
    return Succeeded(m_file.ReadBytes(offset, marker)) && std::ranges::equal(marker, jpeg::kStartOfImage);
}

uint32_t TiffJpegSegments::Read(MutableByteSpan buffer)
{
    if (Failed(m_status) || m_current == m_segments.Count())
    {
        m_ranDry = true;
        return 0;
    }
    TiffJpegSegment& segment = m_segments[m_current];
    const auto count = static_cast<uint32_t>(std::min<size_t>(segment.length, buffer.size()));
    if (segment.inFile)
        m_status = m_file.ReadBytes(segment.offset, buffer.first(count));
    else
        std::copy_n(&m_bytes[segment.offset], count, buffer.data());
    segment.offset += count;
    segment.length -= count;
    m_current += segment.length == 0;
    return Failed(m_status) ? 0 : count;
}

void TiffJpegSegments::Clear()
{
    m_segments.Clear();
    m_bytes.Clear();
    m_current = 0;
    m_ranDry = false;
}

void TiffJpegSegments::Add(TiffJpegSegment segment)
{
    // An empty segment is dropped, because Read would answer 0 for it, and 0 means the end.
    if (segment.length != 0 && !m_segments.Append(segment))
        m_status = kTiffOutOfMemory;
}
