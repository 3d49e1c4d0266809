// Compresses the data of the streams that the writer makes itself, one after the other, in a temporary file.
#pragma once

#include "foundation/streams/mapped_file_stream.h"
#include "pdf/filters/flate_filter.h"

// Goes back to the start of one of the writer's temporary files, which is created when it is first needed. Its
// position tells how much it holds: cutting it would map it anew.
ResultCode PdfRestartTempFile(CTempFileStream& file);

class PdfPackedData
{
public:
    // Drops the data before.
    ResultCode Begin(const PdfPredictorParams& params = {});
    ResultCode Write(ByteSpan data) { return m_filter->Write(data); }

    // The first `count` bytes of `source`.
    ResultCode WriteFrom(CStream& source, int64_t count);

    // Ends the data, and gives `dictionary` the entries that tell how to decode it.
    ResultCode Finish(CPdfDictionary& dictionary);

    // The result lies at the start of the file, which may be longer.
    CStream& File() { return m_file; }
    int64_t Length() const { return m_file.GetPosition(); }

private:
    CTempFileStream m_file;
    Owned<PdfFlateFilter> m_filter;
};
