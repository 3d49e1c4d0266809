/*
 * Runs zlib over a pair of input and output spans, with m_mode telling whether the stream is
 * closed, inflating or deflating. Open sets the mode only when zlib's initialisation succeeds.
 * Later calls pass through Run, which refuses a stream of another mode, lends zlib the spans and
 * keeps what is left of them for the next call. End closes the stream, after which it can be
 * opened in either mode.
 */
#include "codecs/flate/z_stream.h"

#include "foundation/checked.h"

#define ZLIB_CONST
#include <zlib.h>

namespace
{

// Results and flush values are cast to and from zlib's numbers, so the two sets must agree.
static_assert(ToUnderlying(ZResult::StreamEnd) == Z_STREAM_END && ToUnderlying(ZResult::BufferError) == Z_BUF_ERROR);
static_assert(ToUnderlying(ZFlush::Sync) == Z_SYNC_FLUSH && ToUnderlying(ZFlush::Finish) == Z_FINISH);

void* Allocate(void*, uInt items, uInt size)
{
    // The product may not fit; null then makes zlib report that memory is out.
    const auto bytes = CheckedProduct(items, size);
    return bytes ? MemAlloc(*bytes) : nullptr;
}

void Free(void*, void* block)
{
    MemFree(block);
}

} // namespace

template <typename Call>
ZResult CZStream::Open(Mode mode, Call initialise)
{
    MemPtr<z_stream> stream(static_cast<z_stream*>(MemAlloc(sizeof(z_stream))));
    if (!stream)
        return ZResult::OutOfMemory;
    stream->zalloc = Allocate;
    stream->zfree = Free;
    const ZResult result{initialise(stream.get())};
    if (result == ZResult::Ok)
    {
        // Only the pointer moves: zlib's state refers back to the z_stream, whose address must not
        // change.
        m_stream = std::move(stream);
        m_mode = mode;
    }
    return result;
}

template <typename Call>
ZResult CZStream::Run(Mode mode, Call call)
{
    // This also covers a closed stream, which has no z_stream to use.
    if (m_mode != mode)
        return ZResult::StreamError;
    m_stream->next_in = m_input.data();
    m_stream->avail_in = AvailIn();
    m_stream->next_out = m_output.data();
    m_stream->avail_out = AvailOut();
    const ZResult result{call(m_stream.get())};
    // zlib counts down what it has not used, and that lies at the end: of 100 bytes with 30 read,
    // the last 70 stay.
    m_input = m_input.last(m_stream->avail_in);
    m_output = m_output.last(m_stream->avail_out);
    return result;
}

uint32_t CZStream::TotalOut() const
{
    // Where zlib's total is wider than 32 bits, this is its value modulo 2^32.
    return IsOpen() ? static_cast<uint32_t>(m_stream->total_out) : 0;
}

ZResult CZStream::InitInflate(int32_t windowBits)
{
    if (IsOpen())
        return ZResult::AlreadyOpen;
    return Open(Mode::Inflate, [&](z_stream* stream) { return inflateInit2(stream, windowBits); });
}

ZResult CZStream::InitDeflate(int32_t level, int32_t method, int32_t windowBits, int32_t memLevel, int32_t strategy)
{
    // deflateParams may compress pending input under the old level first, so it needs the spans
    // that Run sets. An inflating stream answers StreamError.
    if (IsOpen())
        return Run(Mode::Deflate, [&](z_stream* stream) { return deflateParams(stream, level, Z_DEFAULT_STRATEGY); });
    return Open(Mode::Deflate,
                [&](z_stream* stream) { return deflateInit2(stream, level, method, windowBits, memLevel, strategy); });
}

ZResult CZStream::Deflate(ZFlush flush)
{
    return Run(Mode::Deflate, [&](z_stream* stream) { return deflate(stream, ToUnderlying(flush)); });
}

ZResult CZStream::Inflate(ZFlush flush)
{
    return Run(Mode::Inflate, [&](z_stream* stream) { return inflate(stream, ToUnderlying(flush)); });
}

ZResult CZStream::InflateSync()
{
    return Run(Mode::Inflate, inflateSync);
}

void CZStream::Reset()
{
    if (m_mode == Mode::Deflate)
        deflateReset(m_stream.get());
    else if (m_mode == Mode::Inflate)
        inflateReset(m_stream.get());
}

void CZStream::End()
{
    // zlib must free its inner state while the z_stream that points to it still exists. A second
    // End finds the mode Closed and calls neither.
    if (m_mode == Mode::Deflate)
        deflateEnd(m_stream.get());
    else if (m_mode == Mode::Inflate)
        inflateEnd(m_stream.get());
    m_stream.reset();
    m_mode = Mode::Closed;
}
