// The sources from which the lexer takes its bytes: a file, a run of the block file, or a stream's decoded data.
#pragma once

#include "foundation/streams/stream.h"
#include "pdf/file/block_file.h"

class PdfStreamReaderHandle;

class PdfInputCursor : public CMemObject
{
public:
    virtual ~PdfInputCursor() = default;

    // Delivers at least one byte, or fails; the end of the data is kPdfEndOfData.
    virtual ResultCode Read(MutableByteSpan buffer, uint32_t& count) = 0;

    // The position of byte `index` among the `count` that the last Read delivered.
    virtual int64_t Tell(uint32_t count, uint32_t index) = 0;
    virtual ResultCode SetPosition(int64_t position) = 0;

    // Passes over bytes behind those that were delivered.
    virtual ResultCode Skip(int64_t distance) = 0;
};

class PdfStreamCursor final : public PdfInputCursor
{
public:
    explicit PdfStreamCursor(Owned<CStream> stream) : m_stream(std::move(stream)) {}

    // Null when memory is short.
    static Owned<PdfStreamCursor> OverClone(CStream& stream);

    ResultCode Read(MutableByteSpan buffer, uint32_t& count) override;
    int64_t Tell(uint32_t count, uint32_t index) override { return m_stream->GetPosition() - count + index; }
    ResultCode SetPosition(int64_t position) override { return m_stream->SeekTo(position).Code(); }
    ResultCode Skip(int64_t distance) override { return m_stream->Seek(SeekOrigin::Current, distance).Code(); }

private:
    Owned<CStream> m_stream;
};

class PdfBlockCursor final : public PdfInputCursor
{
public:
    explicit PdfBlockCursor(PdfBlockFile& file) : m_file(file) {}

    ResultCode Read(MutableByteSpan buffer, uint32_t& count) override;
    int64_t Tell(uint32_t, uint32_t index) override { return m_file.Advance(m_lastRead, index); }
    ResultCode SetPosition(int64_t position) override;
    ResultCode Skip(int64_t distance) override { return SetPosition(m_file.Advance(m_position, distance)); }

private:
    PdfBlockFile& m_file;
    int64_t m_lastRead = PdfBlockFile::kEndOfRun;
    int64_t m_position = PdfBlockFile::kEndOfRun;
};

class PdfHandleCursor final : public PdfInputCursor
{
public:
    explicit PdfHandleCursor(PdfStreamReaderHandle& handle) : m_handle(handle) {}

    ResultCode Read(MutableByteSpan buffer, uint32_t& count) override;
    int64_t Tell(uint32_t count, uint32_t index) override { return m_delivered - count + index; }
    ResultCode SetPosition(int64_t position) override;
    ResultCode Skip(int64_t distance) override;

private:
    PdfStreamReaderHandle& m_handle;
    int64_t m_delivered = 0;
};
