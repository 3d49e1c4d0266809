// Connects the JPEG 2000 codec to a stream and to the rows of a page.
#pragma once

#include "codecs/jpeg2000/jp2_io.h"
#include "imaging/formats/standard/page_rows.h"

// Reads and writes the file in a stream.
class Jp2File : public CJp2Io
{
public:
    explicit Jp2File(CStream& stream) : m_stream(stream) {}

    // The first reason for which a transfer was refused; the codec itself sees only a short count.
    ResultCode Failure() const { return m_failure; }

    uint32_t Read(MutableByteSpan buffer) override;
    bool Seek(int64_t offset, SeekOrigin origin) override;
    uint32_t Write(ByteSpan data) override;
    bool SeekOut(int64_t offset, SeekOrigin origin) override;

protected:
    // False from the first failure on.
    bool Check(ResultCode result);

private:
    CStream& m_stream;
    ResultCode m_failure = kOk;
};

// Sends the decoded pixels to a page. Half of the progress goes to reading the file, and half to the rows.
class Jp2PageDecoder : private Jp2File
{
public:
    Jp2PageDecoder(CStream& stream, PageInfo& info, ProgressRecord& record);

    // Fails unless exactly the page's bytes arrive.
    ResultCode DecodePage();

private:
    uint32_t Read(MutableByteSpan buffer) override;
    uint32_t Write(ByteSpan data) override;
    bool WritePiece(uint32_t left, uint32_t row, uint32_t width, ByteSpan pixels) override;
    uint8_t* RowInPlace(size_t bytes) override;
    ResultCode PutPixels(ByteSpan pixels);
    ResultCode PutPiece(uint32_t left, uint32_t row, uint32_t width, ByteSpan pixels);
    ResultCode LockNextRow();

    PageInfo& m_info;
    RowProgress m_progress;
    uint64_t m_bytesPerStep;
    uint64_t m_unreportedBytes = 0;
    ScopedFrameLock m_band;
    uint32_t m_bandStart = 0;
    MutableByteSpan m_restOfRow;
    uint32_t m_finishedRows = 0;
};
