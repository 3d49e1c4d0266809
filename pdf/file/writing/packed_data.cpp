#include "pdf/file/writing/packed_data.h"

#include "pdf/objects/dictionary.h"

namespace
{

constexpr wchar_t kTempPrefix[] = L"pw4";
constexpr uint32_t kCopyBlockSize = 1024;

// Unlike a range reader it neither clones nor cuts the file, either of which would map it anew for every stream.
class StreamSink final : public PdfStreamReader
{
public:
    explicit StreamSink(CStream& stream) : m_stream(stream) {}

    PdfFilterKind GetFilterKind() const override { return PdfFilterKind::Stored; }
    void Rewind() override {}
    ResultCode Read(MutableByteSpan, uint32_t&) override { return kPdfNotImplemented; }
    ResultCode Write(ByteSpan data) override { return data.empty() ? kOk : m_stream.WriteBytes(data).Code(); }
    ResultCode EndWrite() override { return kOk; }

private:
    CStream& m_stream;
};

} // namespace

ResultCode PdfRestartTempFile(CTempFileStream& file)
{
    return (file.IsOpen() ? file.SeekTo(0) : file.CreateTemp(kTempPrefix)).Code();
}

ResultCode PdfPackedData::Begin(const PdfPredictorParams& params)
{
    RETURN_IF_FAILED(PdfRestartTempFile(m_file));
    if (!m_filter || m_filter->Params() != params)
    {
        auto sink = MakeOwned<StreamSink>(m_file);
        m_filter = sink ? MakeOwned<PdfFlateFilter>(std::move(sink), params, CZStream::kMaxLevel) : nullptr;
        RETURN_IF_FAILED(PdfAllocated(m_filter));
    }
    m_filter->BeginWrite();
    return kOk;
}

ResultCode PdfPackedData::WriteFrom(CStream& source, int64_t count)
{
    RETURN_IF_FAILED(source.SeekTo(0));
    uint8_t buffer[kCopyBlockSize];
    for (; count > 0; count -= kCopyBlockSize)
    {
        const MutableByteSpan block(buffer, static_cast<size_t>(std::min<int64_t>(count, kCopyBlockSize)));
        RETURN_IF_FAILED(source.ReadBytes(block));
        RETURN_IF_FAILED(Write(block));
    }
    return kOk;
}

ResultCode PdfPackedData::Finish(CPdfDictionary& dictionary)
{
    RETURN_IF_FAILED(m_filter->EndWrite());
    RETURN_IF_FAILED(dictionary.Set("Filter", CPdfName::Make("FlateDecode")));
    Owned<CPdfObject> parameters = m_filter->MakeDecodeParms();
    return parameters && parameters->AsNull() ? kOk : dictionary.Set("DecodeParms", std::move(parameters));
}
