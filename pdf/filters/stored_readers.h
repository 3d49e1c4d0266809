// The readers at the bottom of every chain, which deliver a stream's bytes as they are stored.
#pragma once

#include "foundation/streams/stream.h"
#include "pdf/file/block_file.h"
#include "pdf/filters/stream_reader.h"

// A window of a byte stream. Writing replaces the window and cuts the byte stream behind it.
class PdfRangeReader final : public PdfStreamReader
{
public:
    PdfRangeReader(Owned<CStream> stream, int64_t start, int64_t length)
        : m_stream(std::move(stream)), m_start(start), m_length(length)
    {
    }

    // Null when memory is short.
    static Owned<PdfRangeReader> OverClone(CStream& stream, int64_t start, int64_t length);

    PdfFilterKind GetFilterKind() const override { return PdfFilterKind::Stored; }
    void Rewind() override { m_done = 0; }
    ResultCode Read(MutableByteSpan buffer, uint32_t& count) override;
    ResultCode Skip(uint32_t size, uint32_t& count) override;
    void BeginWrite() override;
    ResultCode Write(ByteSpan data) override;
    ResultCode EndWrite() override;

private:
    Owned<CStream> m_stream;
    int64_t m_start;
    int64_t m_length;
    int64_t m_done = 0;
};

// A run of the document's block file.
class PdfBlockReader final : public PdfStreamReader
{
public:
    PdfBlockReader(PdfBlockFile& file, int64_t start, int64_t length) : m_file(file), m_start(start), m_length(length)
    {
    }

    PdfFilterKind GetFilterKind() const override { return PdfFilterKind::Stored; }
    void Rewind() override;
    ResultCode Read(MutableByteSpan buffer, uint32_t& count) override;
    ResultCode Skip(uint32_t size, uint32_t& count) override;
    ResultCode Write(ByteSpan) override { return kPdfInternalError; }
    ResultCode EndWrite() override { return kPdfInternalError; }

private:
    PdfBlockFile& m_file;
    int64_t m_start;
    int64_t m_length;
    int64_t m_position = PdfBlockFile::kEndOfRun;
    int64_t m_left = 0;
};
