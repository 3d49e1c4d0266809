// The interface of everything that delivers a stream's data: the readers of stored bytes and the filters on top of
// them. A filter that can encode writes into the same source from which it would read.
#pragma once

#include "foundation/bytes.h"
#include "pdf/objects/object.h"
#include "pdf/work_budget.h"

enum class PdfFilterKind : uint32_t
{
    Unknown,
    Stored,
    Crypt,
    AsciiHex,
    Ascii85,
    Lzw,
    Flate,
    RunLength,
    CcittFax,
    Jbig2,
    Jpx,
    Dct,
};

// Moves what fits from the front of `pending` to the front of `room`, and shortens both.
inline void PdfMoveBytes(ByteSpan& pending, MutableByteSpan& room)
{
    const size_t count = std::min(pending.size(), room.size());
    std::copy_n(pending.begin(), count, room.begin());
    pending = pending.subspan(count);
    room = room.subspan(count);
}

class PdfStreamReader : public CMemObject
{
public:
    static constexpr uint32_t kWorkBufferSize = 8096;

    PdfStreamReader(const PdfStreamReader&) = delete;
    PdfStreamReader& operator=(const PdfStreamReader&) = delete;
    virtual ~PdfStreamReader() = default;

    virtual PdfFilterKind GetFilterKind() const = 0;

    // Whether the filter can work with the parameters that it was given.
    virtual ResultCode CheckParameters() const { return kOk; }
    virtual bool IsSameFilter(const PdfStreamReader* other) const;

    // A dictionary, or a null object when every parameter has its default. Null when memory is short.
    virtual Owned<CPdfObject> MakeDecodeParms() const;
    virtual int32_t GetColorTransform() const { return 0; }

    // Comes before the first Read. What goes wrong here is reported by that Read.
    virtual void Rewind() = 0;

    // Succeeds when it delivers anything; a failure that follows some bytes waits for the next call. The end of the
    // data is kPdfEndOfData.
    virtual ResultCode Read(MutableByteSpan buffer, uint32_t& count) = 0;
    virtual ResultCode Skip(uint32_t size, uint32_t& count);

    // BeginWrite does not reach the source, which its maker prepares; EndWrite does.
    virtual void BeginWrite() {}
    virtual ResultCode Write(ByteSpan) { return kPdfNotImplemented; }
    virtual ResultCode EndWrite() { return kPdfNotImplemented; }

    bool singleByte = false;         // ask the source for one byte at a time, so as never to read past the data
    PdfWorkBudget* budget = nullptr; // pays for what is read from the source, and for large buffers

protected:
    explicit PdfStreamReader(Owned<PdfStreamReader> source = nullptr) : m_source(std::move(source)) {}

    PdfStreamReader& Source() const { return *m_source; }

    // Fills the front of `room` from the source; `chunk` is empty exactly when that fails.
    ResultCode ReadSource(MutableByteSpan room, ByteSpan& chunk);

    // A few bytes can describe huge rows or a huge image, so these are paid for before they are allocated.
    ResultCode Charge(uint64_t bytes) { return budget ? budget->Spend(bytes) : kOk; }

    // The result of a Read that delivered `count` bytes before it met `outcome`.
    static ResultCode Delivered(uint32_t count, ResultCode outcome) { return count != 0 ? kOk : outcome; }

private:
    Owned<PdfStreamReader> m_source;
};

// Hands all that is left in a reader or a reader handle to `consume`, a function from ByteSpan to ResultCode.
template <typename Reader, typename Consume>
ResultCode PdfForEachBlock(Reader& reader, Consume consume)
{
    uint8_t block[PdfStreamReader::kWorkBufferSize];
    for (;;)
    {
        uint32_t count = 0;
        const ResultCode result = reader.Read(block, count);
        if (Failed(result))
            return result == kPdfEndOfData ? kOk : result;
        RETURN_IF_FAILED(consume(ByteSpan(block, count)));
    }
}
