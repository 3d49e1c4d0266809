// A JPEG datastream that is put together from runs of the file and bytes of our own.
#pragma once

#include "codecs/jpeg/markers.h"
#include "foundation/memory/array.h"
#include "imaging/formats/tiff/structure/storage.h"

// The first failure is remembered, and ends the data.
class TiffJpegSegments
{
public:
    explicit TiffJpegSegments(const TiffStorage& file) : m_file(file) {}

    ResultCode Status() const { return m_status; }

    // More was asked for than the segments hold.
    bool RanDry() const { return m_ranDry; }

    // The run is cut at the end of the file.
    void AddRun(uint64_t offset, uint32_t length);

    // The bytes are copied.
    void AddBytes(ByteSpan bytes);

    bool HasStartOfImage(uint64_t offset) const;

    // Delivers from one segment; 0 at the end.
    uint32_t Read(MutableByteSpan buffer);
    void Clear();

private:
    struct TiffJpegSegment
    {
        uint32_t offset; // in the file, or in m_bytes
        uint32_t length;
        bool inFile;
    };

    void Add(TiffJpegSegment segment);

    const TiffStorage& m_file;
    CArray<TiffJpegSegment> m_segments;
    ByteBuffer m_bytes;
    uint32_t m_current = 0;
    bool m_ranDry = false;
    ResultCode m_status = kOk;
};
