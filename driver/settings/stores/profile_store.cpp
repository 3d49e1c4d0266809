#include "driver/settings/stores/profile_store.h"

#include "driver/settings/stores/profile_objects.h"
#include "pdf/file/writing/writer.h"

namespace
{

constexpr std::string_view kRootKey = "Root";
constexpr std::string_view kProfileKey = "PDFQuillet 4.0 Profile";

} // namespace

ResultCode CParamProfileStore::Load(ParamRef start)
{
    if (!m_file)
        return kProfileStoreHasNoFile;
    const PdfExclusiveLock lock(m_document);
    const ResultCode result = LoadLocked(start);
    if (Failed(result))
        EmptyDocument();
    return result;
}

ResultCode CParamProfileStore::Save(ParamRef start, SaveScope scope)
{
    if (!m_file)
        return kProfileStoreHasNoFile;
    if (!start || !start.Node()->IsStored() || start.Node()->IsTreeIncomplete())
        return kPdfOutOfMemory;
    RETURN_IF_FAILED(m_document.InitNew());
    const PdfExclusiveLock lock(m_document);
    const ResultCode result = SaveLocked(*start.Node(), scope);
    EmptyDocument();
    return result;
}

ResultCode CParamProfileStore::ReadFile()
{
    Owned<CStream> stream = m_file->Clone();
    RETURN_IF_FAILED(PdfAllocated(stream));
    RETURN_IF_FAILED(m_document.Read(std::move(stream), PdfReadMode::FullLoad));
    return m_document.ErrorFlags() == PdfErrorFlags::None ? kOk : kPdfInvalidFileFormat;
}

ResultCode CParamProfileStore::LoadLocked(ParamRef start)
{
    if (m_document.GetObjectCount() == 0)
        RETURN_IF_FAILED(ReadFile());
    const CPdfDictionary* trailer = m_document.Trailer();
    const CPdfDictionary* catalog = trailer ? trailer->GetDictionary(kRootKey) : nullptr;
    const CPdfObject* profile = catalog ? catalog->Get(kProfileKey) : nullptr;
    if (!profile || profile->GetType() != PdfObjectKind::Dictionary)
        return kPdfInvalidFileFormat;
    RETURN_IF_FAILED(ReadProfileObject(*profile, start));

    // Objects are loaded as they are used, so damage may show only now.
    return m_document.ErrorFlags() == PdfErrorFlags::None ? kOk : kPdfInvalidFileFormat;
}

ResultCode CParamProfileStore::SaveLocked(ParamNode& start, SaveScope scope)
{
    RETURN_IF_FAILED(m_document.UpdateFileId());
    CPdfDictionary* trailer = m_document.Trailer();
    if (!trailer)
        return kPdfInternalError;
    RETURN_IF_FAILED(trailer->Set(kRootKey, m_document.NewIndirectObject(PdfObjectKind::Dictionary)));
    CPdfDictionary* catalog = trailer->GetDictionary(kRootKey);
    if (!catalog)
        return kPdfInternalError;
    RETURN_IF_FAILED(catalog->Set(kProfileKey, MakeProfileObject(m_document, start, scope)));

    m_document.SetPendingSecurityHandler();
    CPdfWriter writer;
    writer.version = CPdfWriter::kFirstVersionWithStreams;
    writer.useObjectStreams = true;
    writer.useXrefStream = true;
    return writer.Save(*m_file, m_document);
}

void CParamProfileStore::EmptyDocument()
{
    static_cast<void>(m_document.InitNew()); // it is empty even when no new trailer can be made
}
