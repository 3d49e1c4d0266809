// Writes the indirect objects of a save. Each gets its new number when the first reference to it is written.
#pragma once

#include "pdf/file/document_state.h"
#include "pdf/file/writing/packed_data.h"
#include "pdf/file/writing/writer.h"
#include "pdf/objects/serializer.h"

// Tells the caller of a save how far it is; kPdfAborted when the answer is to cancel.
ResultCode PdfReportProgress(PdfSaveProgress* progress, ProgressKind event);

class PdfBodyWriter final : private PdfSerializerHost
{
public:
    // `section` receives the new entries. They borrow the holders, and hand them back when they are deleted.
    PdfBodyWriter(const CPdfWriter& options, const PdfCryptContext& security, PdfDocumentState& state,
                  PdfCrossRefSection& section, CStream& output)
        : m_options(options), m_security(security), m_state(state), m_section(section), m_output(output),
          m_serializer(output, this)
    {
    }

    CPdfSerializer& Serializer() { return m_serializer; }
    PdfPackedData& Packed() { return m_packed; }

    // For an object that has an entry in the new section already.
    ResultCode Enqueue(PdfObjectHolder& holder) { return PdfAllocated(m_pending.Append(&holder)); }

    // Numbers the indirect objects that `object` names itself.
    ResultCode CollectTrailerReferences(const CPdfObject& object);

    // Writes what has been numbered, and all that it leads to.
    ResultCode WritePending();

private:
    static constexpr uint32_t kMostMembers = 96;

    struct Member
    {
        uint32_t number;
        int64_t offset;
    };

    ResultCode ResolveReference(PdfObjectHolder& holder, const PdfCrossRefEntry*& entry) override;
    ResultCode WriteStreamObject(const CPdfStream& stream) override;

    ResultCode AssignNumber(PdfObjectHolder& holder);
    ResultCode WriteIndirectObject(PdfObjectHolder& holder);
    ResultCode WriteDirectly(PdfCrossRefEntry& entry, CPdfObject& object);
    void BeginObject(PdfCrossRefEntry& entry);
    ResultCode EndObject();
    ResultCode WriteAsMember(PdfCrossRefEntry& entry, const CPdfObject& object);
    ResultCode OpenObjectStream();
    ResultCode FlushObjectStream();
    ResultCode PackMembers(CPdfDictionary& dictionary);

    const CPdfWriter& m_options;
    const PdfCryptContext& m_security;
    PdfDocumentState& m_state;
    PdfCrossRefSection& m_section;
    CStream& m_output;
    CPdfSerializer m_serializer;
    CPtrArray<PdfObjectHolder> m_pending;
    CTempFileStream m_streamBuffer;
    CTempFileStream m_objectStreamBuffer;
    PdfPackedData m_packed;
    PdfCrossRefEntry* m_objectStream = nullptr; // the one that is being filled
    CArray<Member> m_members;
};
