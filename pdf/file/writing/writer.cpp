#include "pdf/file/writing/writer.h"

#include "pdf/file/document.h"
#include "pdf/file/reading/trailers.h"
#include "pdf/file/syntax/lexer.h"
#include "pdf/file/writing/body_writer.h"
#include "pdf/file/writing/xref_writer.h"

namespace
{

// The steps that are reported besides one for each object.
constexpr uint32_t kFixedSteps = 4;

// What describes the old file's structure and does not belong in the new trailer.
constexpr std::string_view kStructureKeys[] = {
    "Prev", "Size", "Encrypt", "Type", "Index", "W", "XRefStm", "Length", "Filter", "DecodeParms", "F", "DP",
};

ResultCode LocateValue(CPdfLexer& lexer, const PdfCrossRefEntry& entry, std::string_view key, PdfByteRange& range)
{
    int64_t generation = 0;
    RETURN_IF_FAILED(lexer.SeekTo(entry.position));
    RETURN_IF_FAILED(lexer.ExpectObjectHeader(entry.number, generation));
    return lexer.FindValueRange(key, range);
}

ResultCode LocateSignatureValues(const PdfCrossRefEntry& entry, CStream& file, PdfSignatureHook& hook)
{
    hook.contents = {};
    hook.byteRange = {};
    if (entry.type != PdfEntryType::InUse)
        return kPdfInvalidArgument;
    const Owned<PdfStreamCursor> input = PdfStreamCursor::OverClone(file);
    RETURN_IF_FAILED(PdfAllocated(input));
    CPdfLexer lexer(*input);
    RETURN_IF_FAILED(LocateValue(lexer, entry, "Contents", hook.contents));
    return LocateValue(lexer, entry, "ByteRange", hook.byteRange);
}

// One run of CPdfWriter::Save. Unless the document adopts the new section, its end hands all holders back.
class SaveRun
{
public:
    SaveRun(const CPdfWriter& options, PdfDocumentState& state, CStream& output)
        : m_options(options), m_state(state), m_output(output)
    {
    }

    ResultCode WriteFile();
    ResultCode NotifyCaller();
    ResultCode Bind();

private:
    ResultCode CheckCancel() const { return PdfReportProgress(m_options.progress, ProgressKind::Step); }
    ResultCode StartSection();
    ResultCode AddEncryptionDictionary(PdfBodyWriter& body);
    ResultCode WriteEnd(PdfBodyWriter& body);
    ResultCode CallBeforeCommit();
    void TakeOverHolders();

    const CPdfWriter& m_options;
    PdfDocumentState& m_state;
    CStream& m_output;
    PdfCryptContext m_security; // stays empty when the handler declines to encrypt
    Owned<PdfCrossRefSection> m_section;
    int64_t m_startXref = 0;
};

ResultCode SaveRun::WriteFile()
{
    RETURN_IF_FAILED(StartSection());
    RETURN_IF_FAILED(CheckCancel());
    PdfBodyWriter body(m_options, m_security, m_state, *m_section, m_output);
    RETURN_IF_FAILED(AddEncryptionDictionary(body));
    RETURN_IF_FAILED(body.CollectTrailerReferences(*m_section->trailer));
    RETURN_IF_FAILED(CheckCancel());

    // The high bytes tell programs that carry the file about that it is not text.
    body.Serializer().Put("%PDF-1.", m_options.version, "\n%\xE2\xE3\xCF\xD3\n");
    RETURN_IF_FAILED(body.Serializer().Flush());
    RETURN_IF_FAILED(CheckCancel());
    RETURN_IF_FAILED(body.WritePending());
    RETURN_IF_FAILED(m_state.loadFailure);
    RETURN_IF_FAILED(WriteEnd(body));
    return CheckCancel();
}

ResultCode SaveRun::StartSection()
{
    m_section = MakeOwned<PdfCrossRefSection>(&m_state.document, false);
    RETURN_IF_FAILED(PdfAllocated(m_section));
    m_section->trailer = m_state.Trailer()->CloneDictionary();
    RETURN_IF_FAILED(PdfAllocated(m_section->trailer));
    for (const std::string_view key : kStructureKeys)
        m_section->trailer->Remove(key);
    return m_section->Insert(MakeOwned<PdfCrossRefEntry>(0, PdfEntryType::Free, 0, PdfCrossRefEntry::kLastGeneration));
}

ResultCode SaveRun::AddEncryptionDictionary(PdfBodyWriter& body)
{
    PdfCryptInterface* crypt = m_options.security.cryptInterface;
    if (!crypt)
        return kOk;
    auto dictionary = MakeOwned<CPdfDictionary>();
    RETURN_IF_FAILED(PdfAllocated(dictionary));
    RETURN_IF_FAILED(crypt->FillEncryptionDictionary(m_state.document, *dictionary));
    if (dictionary->Count() == 0)
        return kOk;

    m_security.Set(crypt);
    Owned<CPdfObjectProxy> proxy = m_section->AddObject(std::move(dictionary), PdfObjectRole::Encryption);
    RETURN_IF_FAILED(PdfAllocated(proxy));
    RETURN_IF_FAILED(body.Enqueue(*proxy->Owner()));
    return m_section->trailer->Set("Encrypt", std::move(proxy));
}

ResultCode SaveRun::WriteEnd(PdfBodyWriter& body)
{
    CPdfSerializer& serializer = body.Serializer();
    m_startXref = m_output.GetPosition();
    RETURN_IF_FAILED(m_options.useXrefStream ? WriteXrefStream(serializer, *m_section, body.Packed())
                                             : WriteXrefTable(serializer, *m_section));
    serializer.Put("\nstartxref\n", m_startXref, "\n%%EOF");
    return serializer.Flush();
}

ResultCode SaveRun::NotifyCaller()
{
    if (m_options.afterWrite)
        RETURN_IF_FAILED(m_options.afterWrite(m_output, m_output.GetPosition(), m_options.callbackContext));

    PdfSignatureHook* hook = m_options.signature;
    const PdfObjectHolder* holder = hook ? PdfProxyTarget(hook->dictionary) : nullptr;
    if (!holder || !holder->entry)
        return kOk;
    if (holder->entry->section != m_section.get())
        return kPdfInvalidArgument;
    RETURN_IF_FAILED(LocateSignatureValues(*holder->entry, m_output, *hook));
    hook->output = &m_output;
    if (hook->callback)
        hook->callback(*hook);
    return kOk;
}

ResultCode SaveRun::CallBeforeCommit()
{
    if (!m_options.beforeCommit)
        return kOk;
    m_state.firstSection->SetAllMarks(PdfHolderMark::NotWritten);
    m_section->SetAllMarks(PdfHolderMark::None);
    const ResultCode result = m_options.beforeCommit(m_options.beforeCommitContext);
    m_state.firstSection->SetAllMarks(PdfHolderMark::None);
    return result;
}

void SaveRun::TakeOverHolders()
{
    m_section->ForEachEntry([](PdfCrossRefEntry& entry) {
        if (entry.redirect)
            entry.TakeHolderOf(*entry.redirect);
        if (entry.holder)
        {
            entry.holder->modified = false;
            entry.holder->object.reset();
        }
    });
}

ResultCode SaveRun::Bind()
{
    Owned<CStream> source = m_output.Clone();
    Owned<PdfStreamCursor> sourceReader = PdfStreamCursor::OverClone(m_output);
    RETURN_IF_FAILED(PdfAllocated(source && sourceReader));
    RETURN_IF_FAILED(CallBeforeCommit());

    TakeOverHolders();
    m_state.SetSections(std::move(m_section));
    m_state.source = std::move(source);
    m_state.sourceReader = std::move(sourceReader);
    m_state.scan.Free();
    m_state.budget = {};
    m_state.encrypted = m_security.cryptInterface != nullptr;
    m_state.status = m_state.encrypted ? PdfDocumentStatus::Encrypted : PdfDocumentStatus::Ready;
    m_state.document.ApplyPendingSecurityHandler();
    m_state.startXrefOffset = m_startXref;
    m_state.errorFlags = PdfErrorFlags::None;
    m_state.fileFeatures = m_options.useXrefStream ? PdfFileFeatures::XrefStream : PdfFileFeatures::XrefTable;
    if (m_options.useObjectStreams)
        m_state.fileFeatures |= PdfFileFeatures::ObjectStreams;
    return kOk;
}

// A damaged object is written as null, but a file whose catalog is null is no document.
ResultCode CheckCatalog(const CPdfDictionary& trailer)
{
    const CPdfObject* root = trailer.Get("Root");
    if (!root)
        return kOk;
    if (PdfObjectHolder* holder = PdfProxyTarget(root))
        RETURN_IF_FAILED(holder->Load());
    return root->AsDictionary() ? kOk : kPdfInvalidFileFormat;
}

} // namespace

ResultCode CPdfWriter::Save(CStream& output, CPdfDocument& document, bool bindAfter)
{
    PdfDocumentState& state = document.State();
    if (!state.Trailer())
        return kPdfDocumentNotRead;
    if (state.encrypted && !state.Decrypter())
        return kPdfDocumentEncrypted;
    state.loadFailure = kOk;
    RETURN_IF_FAILED(CheckCatalog(*state.Trailer()));
    TagSpecialObjects(state);
    useXrefStream = useXrefStream && version >= kFirstVersionWithStreams;
    useObjectStreams = useObjectStreams && useXrefStream;

    if (progress)
    {
        progress->total = document.GetObjectCount() + kFixedSteps;
        progress->done = 0;
        progress->lastShown = -1;
    }
    RETURN_IF_FAILED(PdfReportProgress(progress, ProgressKind::Begin));
    {
        SaveRun run(*this, state, output);
        RETURN_IF_FAILED(run.WriteFile());
        RETURN_IF_FAILED(run.NotifyCaller());
        if (bindAfter)
            RETURN_IF_FAILED(run.Bind());
    }
    static_cast<void>(PdfReportProgress(progress, ProgressKind::End));
    return kOk;
}
