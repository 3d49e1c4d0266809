#include "pdf/objects/stream.h"

#include "pdf/file/document.h"
#include "pdf/file/security/hooks.h"
#include "pdf/filters/decrypt_reader.h"
#include "pdf/filters/filter_list.h"
#include "pdf/filters/filter_table.h"
#include "pdf/filters/stored_readers.h"

namespace
{

// Readers call their sources recursively.
constexpr uint32_t kMostDecoders = 32;

} // namespace

PdfStreamReaderHandle::PdfStreamReaderHandle(CPdfDocument& document) : m_document(document)
{
    document.LockShared();
}

PdfStreamReaderHandle::~PdfStreamReaderHandle()
{
    const ScopedLock lock(m_document.State().lock.Section());
    m_top.reset();
    m_document.UnlockShared();
}

ResultCode PdfStreamReaderHandle::AddTransform(PdfRef<PdfStreamTransform> transform)
{
    if (!transform)
        return kOk;
    m_top = MakeOwned<PdfDecryptReader>(std::move(m_top), std::move(transform));
    RETURN_IF_FAILED(PdfAllocated(m_top));
    Rewind();
    return kOk;
}

CPdfStream::CPdfStream(Owned<CPdfDictionary> dictionary, int64_t offset, int64_t length, Owned<CStream> data)
    : m_data(std::move(data)), m_dictionary(std::move(dictionary)), m_offset(offset), m_length(length)
{
}

void CPdfStream::SetOwner(PdfObjectHolder* holder)
{
    CPdfObject::SetOwner(holder);
    m_dictionary->SetOwner(holder);
}

ResultCode CPdfStream::GetReader(Owned<PdfStreamReaderHandle>& handle, int32_t levels, PdfWorkBudget* budget) const
{
    handle.reset();
    CPdfDocument* document = GetDocument();
    if (!document)
        return kPdfInternalError;
    auto opened = MakeOwned<PdfStreamReaderHandle>(*document);
    RETURN_IF_FAILED(PdfAllocated(opened));
    RETURN_IF_FAILED(MakeRawReader(*document, opened->m_top));
    if (levels != kStored)
        RETURN_IF_FAILED(AddDecoders(*opened, levels, budget));
    opened->Rewind();
    handle = std::move(opened);
    return kOk;
}

ResultCode CPdfStream::MakeRawReader(CPdfDocument& document, Owned<PdfStreamReader>& reader) const
{
    PdfDocumentState& state = document.State();
    const ScopedLock lock(state.lock.Section());
    if (!m_data && Owner()->StoredEntry()->section->writable)
    {
        // The stream of a new object is empty, and is no reason to create the block file.
        if (m_length != 0)
            RETURN_IF_FAILED(state.OpenBlockFile());
        reader = MakeOwned<PdfBlockReader>(state.blockFile, m_offset, m_length);
        return PdfAllocated(reader);
    }
    CStream* bytes = m_data ? m_data.get() : state.source.get();
    if (!bytes)
        return kPdfInternalError;
    reader = PdfRangeReader::OverClone(*bytes, m_offset, m_length);
    return PdfAllocated(reader);
}

ResultCode CPdfStream::AddDecoders(PdfStreamReaderHandle& handle, int32_t levels, PdfWorkBudget* budget) const
{
    const PdfFilterList filters(*m_dictionary);
    const bool usable = filters.IsUsable();
    if (usable)
        RETURN_IF_FAILED(filters.CheckParameters(levels == kDecrypted));
    if (!m_data)
    {
        PdfRef<PdfStreamTransform> decryptor;
        RETURN_IF_FAILED(GetStreamDecryptor(handle.m_document.State(), *this, decryptor));
        RETURN_IF_FAILED(handle.AddTransform(std::move(decryptor)));
    }

    uint32_t levelsLeft = levels < 0 ? UINT32_MAX : static_cast<uint32_t>(levels - kDecrypted);
    for (uint32_t i = 0; usable && i < filters.Count() && levelsLeft != 0; ++i)
    {
        if (i == kMostDecoders)
            return kPdfInvalidPropertyValue;
        const PdfFilterKind kind = PdfFilter_KindFromName(filters.NameAt(i));
        if (kind == PdfFilterKind::Crypt)
            continue;
        --levelsLeft;
        RETURN_IF_FAILED(PdfFilter_PushDecoder(handle.m_top, kind, filters.ParametersAt(i)));
        handle.m_top->budget = budget;
    }
    return kOk;
}
