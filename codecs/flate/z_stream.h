// The one adapter through which the library uses zlib. Users drive zlib's own protocol: set input and output, call
// Deflate or Inflate, and look at the answer and at what is left of both buffers.
#pragma once

#include "foundation/bytes.h"
#include "foundation/memory/owned.h"

struct z_stream_s;

// zlib's return codes, with its values.
enum class ZResult : int32_t
{
    Ok = 0,
    StreamEnd = 1,
    NeedDictionary = 2,
    AlreadyOpen = -1,
    StreamError = -2,
    DataError = -3,
    OutOfMemory = -4,
    BufferError = -5, // no progress was possible: more input or more room is needed
    VersionError = -6,
};

// zlib's flush modes, with its values.
enum class ZFlush : int32_t
{
    None = 0,
    Partial = 1,
    Sync = 2,
    Full = 3,
    Finish = 4,
};

class CZStream : public CMemObject
{
public:
    static constexpr int32_t kDefaultLevel = -1;
    static constexpr int32_t kMaxLevel = 9;
    static constexpr int32_t kMethodDeflated = 8;
    static constexpr int32_t kWindowBits = 15;
    static constexpr int32_t kMemLevel = 9;
    static constexpr int32_t kDefaultStrategy = 0;

    CZStream() = default;
    CZStream(const CZStream&) = delete;
    CZStream& operator=(const CZStream&) = delete;
    ~CZStream() { End(); }

    // The buffers may be set at any time, and outlast Reset and End.
    void SetInput(ByteSpan data) { m_input = data; }
    void SetOutput(MutableByteSpan buffer) { m_output = buffer; }

    // What is left of the two buffers.
    ByteSpan Input() const { return m_input; }
    MutableByteSpan Output() const { return m_output; }
    uint32_t AvailIn() const { return static_cast<uint32_t>(m_input.size()); }
    uint32_t AvailOut() const { return static_cast<uint32_t>(m_output.size()); }

    // The bytes produced since the stream was opened or reset.
    uint32_t TotalOut() const;

    bool IsOpen() const { return m_mode != Mode::Closed; }

    // An open stream stays as it is, and the answer is AlreadyOpen.
    [[nodiscard]] ZResult InitInflate(int32_t windowBits = kWindowBits);

    // On a stream that is open for deflating this only changes the level, which takes output room when data is pending.
    [[nodiscard]] ZResult InitDeflate(int32_t level, int32_t method = kMethodDeflated, int32_t windowBits = kWindowBits,
                                      int32_t memLevel = kMemLevel, int32_t strategy = kDefaultStrategy);

    // These three answer StreamError unless the stream is open in their direction.
    [[nodiscard]] ZResult Deflate(ZFlush flush);
    [[nodiscard]] ZResult Inflate(ZFlush flush);
    [[nodiscard]] ZResult InflateSync(); // skips input up to the next full-flush point

    // Starts a new stream with the same settings.
    void Reset();
    void End();

private:
    enum class Mode
    {
        Closed,
        Deflate,
        Inflate,
    };

    template <typename Call>
    ZResult Open(Mode mode, Call initialise);
    template <typename Call>
    ZResult Run(Mode mode, Call call);

    MemPtr<z_stream_s> m_stream; // exists while the stream is open
    Mode m_mode = Mode::Closed;
    ByteSpan m_input;
    MutableByteSpan m_output;
};
