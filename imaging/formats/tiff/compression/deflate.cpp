#include "codecs/flate/whole_inflate.h"
#include "codecs/flate/z_stream.h"
#include "foundation/bytes.h"
#include "imaging/formats/tiff/compression/codec_makers.h"

namespace
{

// As much as a chunk of the strip's data is read at a time.
constexpr size_t kInflateAheadBytes = 65536;

class TiffDeflateCodec final : public TiffCodec
{
public:
    using TiffCodec::TiffCodec;

    ResultCode InitDecoder() override
    {
        m_wholeInflater = CWholeInflater::Make();
        if (!m_wholeInflater)
            return kTiffOutOfMemory;
        return m_stream.InitInflate() == ZResult::Ok ? kOk : kTiffDecompressInitFailed;
    }

    ResultCode BeginStrip() override
    {
        m_stream.Reset();
        m_damaged = false;
        m_wholeRows = {};
        m_ahead = {};
        m_aheadLeft = m_stripRowBytes;
        return TiffCodec::BeginStrip();
    }

    // Inflates the whole strip at once when its stream is sound. Otherwise the strip is read through zlib row by
    // row, which keeps what it can of damaged data.
    bool DecodesWholeStrips() const override { return true; }

    ResultCode BeginWholeStrip(ByteSpan data, size_t wantedBytes, size_t storedBytes) override
    {
        m_stripRowBytes = wantedBytes;
        RETURN_IF_FAILED(BeginStrip());
        if (storedBytes > m_strip.Count() && !m_strip.ResizeForOverwrite(storedBytes))
            return kOk;
        const std::optional<size_t> made = m_wholeInflater->Inflate(data, m_strip.Span().first(storedBytes));
        if (made && *made >= wantedBytes)
            m_wholeRows = m_strip.Span().first(wantedBytes);
        return kOk;
    }

    bool DecodeWholeStrip(ByteSpan data, MutableByteSpan rows) override
    {
        const std::optional<size_t> made = m_wholeInflater->Inflate(data, rows);
        return made == rows.size();
    }

    // Short rows are inflated a buffer of them at a time, since a call of zlib for each would cost many times the
    // row. The strip's stream gives the same bytes however its output is cut, and nothing is inflated past the rows
    // that the strip's reader asks for, so damage beyond them goes unseen as it did row by row.
    ResultCode Decode(MutableByteSpan row, ByteSpan& input) override
    {
        if (!m_wholeRows.empty())
            return TakeInflatedRow(row, input);
        if (!input.empty())
            m_stream.SetInput(std::exchange(input, {}));
        for (;;)
        {
            const size_t count = std::min(row.size() - m_position, m_ahead.size());
            CopyBytes(row.data() + m_position, m_ahead.data(), count);
            m_ahead = m_ahead.subspan(count);
            m_position += count;
            if (m_position == row.size())
                return RowStatus(row.size());
            if (m_aheadLeft == 0)
                return InflateIntoRow(row);

            const size_t wanted = static_cast<size_t>(std::min<uint64_t>(m_aheadLeft, m_aheadBuffer.size()));
            m_stream.SetOutput({m_aheadBuffer.data(), wanted});
            const ZResult result = InflatePastDamage();
            const size_t made = wanted - m_stream.AvailOut();
            m_ahead = {m_aheadBuffer.data(), made};
            m_aheadLeft -= made;
            if (result == ZResult::OutOfMemory)
                return kTiffOutOfMemory;
            if (made != 0)
                continue;
            if (result == ZResult::Ok || result == ZResult::BufferError)
                return RowStatus(row.size());
            return result == ZResult::StreamEnd ? EndEarly(row) : kTiffStreamDamaged;
        }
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
    // The strip's rows were all there, so every row is whole.
    ResultCode TakeInflatedRow(MutableByteSpan row, ByteSpan& input)
    {
        input = {};
        const size_t count = std::min(row.size(), m_wholeRows.size());
        std::copy_n(m_wholeRows.data(), count, row.data());
        m_wholeRows = m_wholeRows.subspan(count);
        m_position = count;
        return RowStatus(row.size());
    }

    // Where the reader asks for more than it said the strip's rows hold.
    ResultCode InflateIntoRow(MutableByteSpan row)
    {
        m_stream.SetOutput(row.subspan(m_position));
        const ZResult result = InflatePastDamage();
        m_position = row.size() - m_stream.AvailOut();
        if (result == ZResult::OutOfMemory)
            return kTiffOutOfMemory;
        if (m_position == row.size() || result == ZResult::Ok || result == ZResult::BufferError)
            return RowStatus(row.size());
        return result == ZResult::StreamEnd ? EndEarly(row) : kTiffStreamDamaged;
    }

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
    Owned<CWholeInflater> m_wholeInflater;
    ByteBuffer m_strip;   // the rows of a strip inflated at once
    ByteSpan m_wholeRows; // those of them that Decode has yet to hand out

    // Rows inflated ahead of the one asked for.
    std::array<uint8_t, kInflateAheadBytes> m_aheadBuffer;
    ByteSpan m_ahead;         // the part of it that Decode has yet to hand out
    uint64_t m_aheadLeft = 0; // the bytes of the strip's rows not inflated yet
};

} // namespace

Owned<TiffCodec> MakeTiffDeflateCodec(const TiffDirectory& directory)
{
    return MakeOwned<TiffDeflateCodec>(directory);
}
