#include "codecs/flate/z_stream.h"
#include "imaging/formats/tiff/compression/codec_makers.h"

namespace
{

class TiffDeflateCodec final : public TiffCodec
{
public:
    using TiffCodec::TiffCodec;

    ResultCode InitDecoder() override
    {
        return m_stream.InitInflate() == ZResult::Ok ? kOk : kTiffDecompressInitFailed;
    }

    ResultCode BeginStrip() override
    {
        m_stream.Reset();
        m_damaged = false;
        return TiffCodec::BeginStrip();
    }

    ResultCode Decode(MutableByteSpan row, ByteSpan& input) override
    {
        if (!input.empty())
            m_stream.SetInput(std::exchange(input, {}));
        m_stream.SetOutput(row.subspan(m_position));
        const ZResult result = InflatePastDamage();
        m_position = row.size() - m_stream.AvailOut();
        if (result == ZResult::OutOfMemory)
            return kTiffOutOfMemory;
        if (m_position == row.size() || result == ZResult::Ok || result == ZResult::BufferError)
            return RowStatus(row.size());
        return result == ZResult::StreamEnd ? EndEarly(row) : kTiffStreamDamaged;
    }

    ResultCode EndStrip() override { return m_damaged ? kTiffStreamDamaged : kOk; }

    ResultCode InitEncoder() override
    {
        const auto wanted = static_cast<int32_t>(Info().levelOrQuality);
        const int32_t level = wanted <= CZStream::kMaxLevel ? wanted : CZStream::kDefaultLevel;
        return m_stream.InitDeflate(level) == ZResult::Ok ? kOk : kTiffCompressInitFailed;
    }

    ResultCode Encode(ByteSpan row, BufferedOutput& output) override
    {
        m_stream.SetInput(row);
        return Deflate(ZFlush::Sync, output);
    }

    ResultCode FlushEncoder(BufferedOutput& output) override { return Deflate(ZFlush::Finish, output); }

private:
    ZResult InflatePastDamage()
    {
        ZResult result;
        while ((result = m_stream.Inflate(ZFlush::Full)) == ZResult::DataError)
        {
            m_damaged = true;
            if (m_stream.InflateSync() != ZResult::Ok)
                break;
        }
        return result;
    }

    // BufferError only says that the call before had just filled the buffer with its last byte.
    ResultCode Deflate(ZFlush flush, BufferedOutput& output)
    {
        ZResult result;
        do
        {
            m_stream.SetOutput(m_buffer);
            result = m_stream.Deflate(flush);
            output.Bytes({m_buffer.data(), m_buffer.size() - m_stream.AvailOut()});
        } while (result == ZResult::Ok && m_stream.AvailOut() == 0);
        const bool sound = result == ZResult::Ok || result == ZResult::StreamEnd || result == ZResult::BufferError;
        return sound ? kOk : kTiffCompressFailed;
    }

    CZStream m_stream;
    bool m_damaged = false;
    TiffEncodeBuffer m_buffer;
};

} // namespace

Owned<TiffCodec> MakeTiffDeflateCodec(const TiffDirectory& directory)
{
    return MakeOwned<TiffDeflateCodec>(directory);
}
