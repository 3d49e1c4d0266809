/*
 * Decodes and encodes the LZW data of TIFF strips by driving a coder that stops whenever its input
 * or output runs out. Decoding writes straight into the row and keeps its place in m_position
 * between calls. Encoding collects codes in m_buffer, which outlives a row, so a strip's data is
 * complete only after FlushEncoder.
 */
#include "codecs/lzw/lzw_coder.h"
#include "imaging/formats/tiff/compression/codec_makers.h"

namespace
{

class TiffLzwCodec final : public TiffCodec
{
public:
    using TiffCodec::TiffCodec;

    ResultCode BeginStrip() override
    {
        constexpr bool kEarlyChange = true;
        RETURN_IF_FAILED(TiffOutOfMemoryUnless(m_coder.BeginDecode(kEarlyChange)));
        return TiffCodec::BeginStrip();
    }

    ResultCode Decode(MutableByteSpan row, ByteSpan& input) override
    {
        // The coder keeps its place in the input it was given. Emptying `input` marks it as taken,
        // and a call with empty input goes on with the rest.
        if (!input.empty())
            m_coder.SetInput(std::exchange(input, {}));
        m_coder.SetOutput(row.subspan(m_position));
        const LzwStatus status = m_coder.Decode();
        m_position += m_coder.OutputPos();
        // A full row counts as success whatever the status, as the coder may have stopped just for
        // lack of room.
        if (m_position == row.size() || status == LzwStatus::NeedInput)
            return RowStatus(row.size());
        return status == LzwStatus::EndOfData ? EndEarly(row) : kTiffStreamDamaged;
    }

    ResultCode InitEncoder() override
    {
        RETURN_IF_FAILED(TiffOutOfMemoryUnless(m_coder.BeginEncode()));
        m_coder.SetOutput(m_buffer);
        return kOk;
    }

    ResultCode Encode(ByteSpan row, BufferedOutput& output) override
    {
        m_coder.SetInput(row);
        return RunUntil(LzwStatus::NeedInput, output);
    }

    ResultCode FlushEncoder(BufferedOutput& output) override
    {
        m_coder.SetEndOfInput();
        RETURN_IF_FAILED(RunUntil(LzwStatus::Finished, output));
        // RunUntil returns without draining once the goal is reached, so the last codes are still
        // in the buffer.
        Drain(output);
        return kOk;
    }

private:
    ResultCode RunUntil(LzwStatus goal, BufferedOutput& output)
    {
        LzwStatus status;
        while ((status = m_coder.Encode()) == LzwStatus::OutputFull || status == LzwStatus::EndPending)
            Drain(output);
        return status == goal ? kOk : kTiffCompressFailed;
    }

    void Drain(BufferedOutput& output)
    {
        // The count must be taken before SetOutput starts the buffer afresh.
        output.Bytes({m_buffer.data(), m_coder.OutputPos()});
        m_coder.SetOutput(m_buffer);
    }

    CLzwBufferCoder m_coder;
    TiffEncodeBuffer m_buffer;
};

} // namespace

Owned<TiffCodec> MakeTiffLzwCodec(const TiffDirectory& directory)
{
    return MakeOwned<TiffLzwCodec>(directory);
}
