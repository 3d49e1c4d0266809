// The PDF stream: a dictionary and a run of bytes. The bytes stay where they are stored, and are reached through a
// chain of readers.
#pragma once

#include "foundation/streams/stream.h"
#include "pdf/file/security/handler.h"
#include "pdf/filters/stream_reader.h"
#include "pdf/objects/dictionary.h"

// The open data of a stream. Holds its document's shared lock for as long as it lives, and belongs to one caller.
class PdfStreamReaderHandle : public CMemObject
{
public:
    explicit PdfStreamReaderHandle(CPdfDocument& document);
    PdfStreamReaderHandle(const PdfStreamReaderHandle&) = delete;
    PdfStreamReaderHandle& operator=(const PdfStreamReaderHandle&) = delete;
    ~PdfStreamReaderHandle();

    void Rewind() { m_top->Rewind(); }
    ResultCode Read(MutableByteSpan buffer, uint32_t& count) { return m_top->Read(buffer, count); }
    ResultCode Skip(uint32_t size, uint32_t& count) { return m_top->Skip(size, count); }
    PdfStreamReader& Top() const { return *m_top; }

    // From here on the data passes through `transform` as well, from its start. After a failure the handle is unusable.
    ResultCode AddTransform(PdfRef<PdfStreamTransform> transform);

private:
    friend class CPdfStream;

    CPdfDocument& m_document;
    Owned<PdfStreamReader> m_top;
};

class CPdfStream final : public CPdfObject
{
public:
    // How far GetReader decodes. Each level above kDecrypted undoes one more filter.
    static constexpr int32_t kAllFilters = -1;
    static constexpr int32_t kStored = 0;
    static constexpr int32_t kDecrypted = 1;

    // Without `data` the bytes lie in the file from which the stream's object was loaded.
    CPdfStream(Owned<CPdfDictionary> dictionary, int64_t offset, int64_t length, Owned<CStream> data = nullptr);

    CPdfDictionary& Dictionary() const { return *m_dictionary; }
    int64_t Length() const { return m_length; }

    // The stream must belong to a document. The filters charge what they read to `budget`, when there is one.
    ResultCode GetReader(Owned<PdfStreamReaderHandle>& handle, int32_t levels = kAllFilters,
                         PdfWorkBudget* budget = nullptr) const;

    PdfObjectKind GetType() const override { return PdfObjectKind::Stream; }
    Owned<CPdfObject> Clone() const override { return nullptr; }
    bool CanClone() const override { return false; }
    void SetOwner(PdfObjectHolder* holder) override;
    bool IsOwnerMarked() const override { return CPdfObject::IsOwnerMarked() || m_dictionary->IsOwnerMarked(); }
    void Accept(CPdfObjectVisitor& visitor) override { visitor.VisitStream(*this); }

private:
    bool HasSameValue(const CPdfObject& other) const override { return &other == this; }
    ResultCode MakeRawReader(CPdfDocument& document, Owned<PdfStreamReader>& reader) const;
    ResultCode AddDecoders(PdfStreamReaderHandle& handle, int32_t levels, PdfWorkBudget* budget) const;

    Owned<CStream> m_data;
    Owned<CPdfDictionary> m_dictionary;
    int64_t m_offset;
    int64_t m_length;
};
