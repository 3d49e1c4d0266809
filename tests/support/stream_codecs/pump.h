// Drives the incremental coders over whole data, in buffers of chosen sizes.
#pragma once

#include "codecs/fax/fax_codec.h"
#include "codecs/flate/z_stream.h"
#include "codecs/lzw/lzw_coder.h"

#include <functional>
#include <vector>

namespace test
{

using Bytes = std::vector<uint8_t>;

// Gives the room for the next buffer of input or of output, of at most `limit` bytes.
using BufferSource = std::function<MutableByteSpan(size_t limit)>;

inline BufferSource BuffersOf(size_t size)
{
    // Each call hands out the same storage, so a buffer must be used up before the next is
    // requested. A copy of the function has storage of its own.
    return [storage = Bytes(size)](size_t limit) mutable {
        return MutableByteSpan(storage).first(std::min(limit, storage.size()));
    };
}

struct Buffers
{
    BufferSource input = BuffersOf(0x10000);
    BufferSource output = BuffersOf(0x10000);
};

// Holds the coder and the buffer sources by reference, so both must outlive it. It never runs the
// coder itself: the loops below call the step, read its status and then choose between Feed and
// Drain.
template <typename Coder>
class Pump
{
public:
    // The coder needs both buffers before its first step. There is no output yet, so Drain(0)
    // collects nothing and only sets the room.
    Pump(Coder& coder, ByteSpan data, const Buffers& buffers) : m_coder(coder), m_data(data), m_buffers(buffers)
    {
        Feed();
        Drain(0);
    }

    // False when there was nothing left to give.
    bool Feed()
    {
        // The source must keep to the limit, or the copy would read past the data. At the end of
        // the data the limit is 0, and the coder gets an empty buffer.
        const MutableByteSpan buffer = m_buffers.input(m_data.size());
        std::copy_n(m_data.begin(), buffer.size(), buffer.begin());
        m_data = m_data.subspan(buffer.size());
        m_coder.SetInput(buffer);
        return !buffer.empty();
    }

    // Collects the first `count` bytes of the output buffer, and sets a new one that is full of litter.
    const Bytes& Drain(size_t count = SIZE_MAX)
    {
        // The old room is copied out before a new one is requested, because the source may return
        // the same memory again.
        m_result.insert(m_result.end(), m_room.begin(), m_room.begin() + std::min(count, m_room.size()));
        m_room = m_buffers.output(SIZE_MAX);
        // Bytes that a coder counts as written but never wrote show up as 0xA5 in the result,
        // instead of as plausible zeros.
        std::ranges::fill(m_room, 0xA5);
        m_coder.SetOutput(m_room);
        return m_result;
    }

    size_t RoomSize() const { return m_room.size(); }

private:
    Coder& m_coder;
    ByteSpan m_data;
    const Buffers& m_buffers;
    MutableByteSpan m_room;
    Bytes m_result;
};

// The bytes include what was produced before a failure, so a test can check both.
template <typename Status>
struct Coded
{
    Bytes bytes;
    Status status;
};

// `stream` is open in the direction of `step`.
inline Coded<ZResult> RunFlate(CZStream& stream, ZResult (CZStream::*step)(ZFlush), ByteSpan data,
                               const Buffers& buffers = {})
{
    Pump pump(stream, data, buffers);
    ZFlush flush = ZFlush::None;
    for (;;)
    {
        const ZResult status = (stream.*step)(flush);
        // Read before any Drain, which would set a new buffer and change the count.
        const bool full = stream.AvailOut() == 0;
        // BufferError only means that the step made no progress, which more input or room can
        // cure. It is final once Finish was asked for and room is still left. Of the other
        // results, only Ok goes on; the end of the stream leaves the loop here too.
        if (status == ZResult::BufferError ? flush == ZFlush::Finish && !full : status != ZResult::Ok)
            return {pump.Drain(pump.RoomSize() - stream.AvailOut()), status};
        // Full output comes first: the stream may hold more output although its input is used up,
        // so Finish has to wait until a step leaves room.
        if (full)
            pump.Drain();
        else if (stream.AvailIn() == 0 && !pump.Feed())
            flush = ZFlush::Finish;
    }
}

inline Coded<LzwStatus> DecodeLzw(ByteSpan data, const Buffers& buffers = {}, CLzwCoder&& coder = {})
{
    Pump pump(coder, data, buffers);
    // If decoding cannot begin, the status is taken from a Decode call and no bytes are returned.
    if (!coder.BeginDecode(true))
        return {{}, coder.Decode()};
    for (;;)
    {
        const LzwStatus status = coder.Decode();
        if (status == LzwStatus::OutputFull)
            pump.Drain();
        else if (status != LzwStatus::NeedInput || !pump.Feed())
            return {pump.Drain(coder.OutputPos()), status};
    }
}

// Unlike in decoding, running out of data does not end the loop: the encoder is told so and steps
// on until it reports a status that asks for neither room nor input.
inline Coded<LzwStatus> EncodeLzw(ByteSpan data, const Buffers& buffers = {}, CLzwCoder&& coder = {})
{
    Pump pump(coder, data, buffers);
    if (!coder.BeginEncode())
        return {{}, coder.Encode()};
    for (;;)
    {
        const LzwStatus status = coder.Encode();
        // EndPending is also answered with an empty output buffer, so that the encoder can go on.
        if (status == LzwStatus::OutputFull || status == LzwStatus::EndPending)
            pump.Drain();
        else if (status != LzwStatus::NeedInput)
            return {pump.Drain(coder.OutputPos()), status};
        else if (!pump.Feed())
            coder.SetEndOfInput();
    }
}

// The two member pointers choose the direction. Options, k and size are set before `begin` runs,
// and the buffers after it.
inline Coded<FaxStatus> RunFax(void (CFaxCodec::*begin)(), FaxStatus (CFaxCodec::*step)(), const fax::Format& format,
                               ByteSpan data, const Buffers& buffers)
{
    CFaxCodec codec;
    codec.options = format.options;
    codec.k = format.k;
    codec.SetSize(format.columns, format.rows);
    (codec.*begin)();
    Pump pump(codec, data, buffers);
    for (;;)
    {
        // The loop goes on only while a drain or a feed can help. Data that stops too early
        // therefore ends with NeedInput as its status.
        const FaxStatus status = (codec.*step)();
        if (status == FaxStatus::OutputFull)
            pump.Drain();
        else if (status != FaxStatus::NeedInput || !pump.Feed())
            return {pump.Drain(codec.output.BytesUsed()), status};
    }
}

inline Coded<FaxStatus> DecodeFax(const fax::Format& format, ByteSpan data, const Buffers& buffers = {})
{
    return RunFax(&CFaxCodec::BeginDecode, &CFaxCodec::Decode, format, data, buffers);
}

inline Coded<FaxStatus> EncodeFax(const fax::Format& format, ByteSpan data, const Buffers& buffers = {})
{
    return RunFax(&CFaxCodec::BeginEncode, &CFaxCodec::Encode, format, data, buffers);
}

} // namespace test
