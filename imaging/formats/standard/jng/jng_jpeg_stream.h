// JPEG data that lies in the "JDAT" or the "JDAA" chunks of a JNG file.
#pragma once

#include "imaging/formats/standard/jpeg/page_jpeg_codec.h"
#include "imaging/formats/standard/png/chunk_stream.h"
#include "imaging/formats/standard/png/chunk_writer.h"

class JngJpegStream : private PageJpegCodec
{
public:
    JngJpegStream(CStream& stream, Plane plane, uint32_t samplePrecision)
        : m_plane(plane), m_type(plane == Plane::Colour ? ChunkType::Jdat : ChunkType::Jdaa),
          m_input(stream, CrcCheck::On), m_output(stream, m_type)
    {
        precision = samplePrecision;
    }

    ResultCode ReadPlane(int64_t firstChunk, PageInfo& info, RowProgress& progress)
    {
        RETURN_IF_FAILED(m_input.SeekToChunk(firstChunk));
        return DecodePlane(info, m_plane, progress);
    }

    // What libjpeg will hold of the picture beside its rows while it decodes it: 0 unless it takes several scans, or
    // when its header cannot be read, which decoding then reports.
    uint64_t WholePictureBytes(int64_t firstChunk)
    {
        uint64_t bytes = 0;
        if (Succeeded(m_input.SeekToChunk(firstChunk)) && Succeeded(ReadHeader()))
            bytes = wholePictureBytes;
        Destroy();
        return bytes;
    }

    ResultCode WritePlane(PageInfo& info, const RowSource& rows, uint8_t quality, RowProgress& progress)
    {
        RETURN_IF_FAILED(EncodePlane(info, m_plane, rows, quality, progress));
        return m_output.Flush();
    }

private:
    size_t ReadJpegData(MutableByteSpan buffer) override
    {
        return m_input.ReadRun(m_type, OtherChunks::AreSkipped, buffer).size();
    }

    ResultCode WriteJpegData(ByteSpan data) override { return m_output.Write(data); }

    Plane m_plane;
    ChunkType m_type;
    PngChunkStream m_input;
    ChunkRunWriter m_output;
};
