#include "pdf/file/writing/body_writer.h"

#include "foundation/streams/mem_stream.h"
#include "pdf/file/security/hooks.h"
#include "pdf/file/writing/xref_writer.h"
#include "pdf/objects/objects.h"
#include "pdf/objects/stream.h"

ResultCode PdfReportProgress(PdfSaveProgress* progress, ProgressKind event)
{
    if (!progress || !progress->callback)
        return kOk;
    if (event == ProgressKind::Step && progress->done < progress->total)
        ++progress->done;
    progress->event = event;
    return progress->callback(*progress) ? kOk : kPdfAborted;
}

ResultCode PdfBodyWriter::CollectTrailerReferences(const CPdfObject& object)
{
    if (object.IsProxy())
        return PdfProxyTarget(&object) ? AssignNumber(*object.Owner()) : kPdfInternalError;
    if (const CPdfDictionary* dictionary = object.AsDictionary())
    {
        for (const CPdfDictionary::Entry& entry : *dictionary)
            RETURN_IF_FAILED(CollectTrailerReferences(*entry.value));
    }
    else if (const CPdfArray* array = object.AsArray())
    {
        for (const CPdfObject* element : *array)
            RETURN_IF_FAILED(CollectTrailerReferences(*element));
    }
    return kOk;
}

ResultCode PdfBodyWriter::ResolveReference(PdfObjectHolder& holder, const PdfCrossRefEntry*& entry)
{
    RETURN_IF_FAILED(AssignNumber(holder));
    entry = holder.entry;
    return kOk;
}

ResultCode PdfBodyWriter::AssignNumber(PdfObjectHolder& holder)
{
    if (!holder.entry)
        return kPdfInternalError;
    if (holder.entry->section == &m_section)
        return kOk;
    PdfCrossRefEntry* entry = m_section.AddEntry(holder.entry->role);
    RETURN_IF_FAILED(PdfAllocated(entry));
    entry->redirect = holder.entry;
    return Enqueue(*entry->GetHolder());
}

ResultCode PdfBodyWriter::WritePending()
{
    // The queue grows while it is worked off.
    for (uint32_t i = 0; i < m_pending.Count(); ++i)
    {
        RETURN_IF_FAILED(WriteIndirectObject(*m_pending[i]));
        RETURN_IF_FAILED(PdfReportProgress(m_options.progress, ProgressKind::Step));
    }
    m_pending.Free();
    return FlushObjectStream();
}

// A damaged object is written as null, unless the source itself has proved unreliable.
ResultCode PdfBodyWriter::WriteIndirectObject(PdfObjectHolder& holder)
{
    const ResultCode loaded = holder.Load();
    if (Failed(loaded) &&
        (!PdfIsDamagedObjectError(loaded) || m_state.HasErrors(PdfErrorFlags::ReloadFailed | PdfErrorFlags::ReadError)))
        return loaded;
    CPdfNull null;
    CPdfObject& object = Failed(loaded) ? null : *holder.object;

    PdfCrossRefEntry& entry = *holder.entry;
    const bool compress = m_options.useObjectStreams && entry.role == PdfObjectRole::Ordinary && !object.AsStream();
    RETURN_IF_FAILED(compress ? WriteAsMember(entry, object) : WriteDirectly(entry, object));
    if (!holder.modified)
        holder.object.reset();
    return kOk;
}

ResultCode PdfBodyWriter::WriteDirectly(PdfCrossRefEntry& entry, CPdfObject& object)
{
    RETURN_IF_FAILED(PrepareObjectForWrite(m_security, entry, object, m_serializer.cipher));
    BeginObject(entry);
    if (entry.role == PdfObjectRole::Special && m_options.writeSpecial)
    {
        RETURN_IF_FAILED(m_serializer.Flush());
        RETURN_IF_FAILED(m_options.writeSpecial(m_serializer, entry, m_options.callbackContext));
    }
    else
        RETURN_IF_FAILED(m_serializer.Serialize(&object));
    return EndObject();
}

void PdfBodyWriter::BeginObject(PdfCrossRefEntry& entry)
{
    entry.position = m_output.GetPosition();
    m_serializer.Put(entry.number, " ", entry.generation, " obj\n");
}

ResultCode PdfBodyWriter::EndObject()
{
    m_serializer.cipher.reset();
    m_serializer.Put("\nendobj\n");
    return m_serializer.Flush();
}

ResultCode PdfBodyWriter::WriteStreamObject(const CPdfStream& stream)
{
    if (!stream.Owner())
        return kPdfInternalError;
    const Owned<CPdfDictionary> dictionary = stream.Dictionary().CloneDictionary();
    RETURN_IF_FAILED(PdfAllocated(dictionary));
    PdfRef<PdfStreamTransform> encryptor;
    RETURN_IF_FAILED(NormalizeCryptFilters(m_security, *stream.Owner()->entry, *dictionary, encryptor));

    Owned<PdfStreamReaderHandle> data;
    RETURN_IF_FAILED(stream.GetReader(data, CPdfStream::kDecrypted));
    RETURN_IF_FAILED(data->AddTransform(std::move(encryptor)));
    RETURN_IF_FAILED(PdfRestartTempFile(m_streamBuffer));
    RETURN_IF_FAILED(
        PdfForEachBlock(*data, [this](ByteSpan block) { return m_streamBuffer.WriteBytes(block).Code(); }));
    return PdfWriteStream(m_serializer, *dictionary, m_streamBuffer, m_streamBuffer.GetPosition());
}

ResultCode PdfBodyWriter::WriteAsMember(PdfCrossRefEntry& entry, const CPdfObject& object)
{
    RETURN_IF_FAILED(OpenObjectStream());
    entry.type = PdfEntryType::Compressed;
    entry.position = m_objectStream->number;
    entry.generation = static_cast<uint16_t>(m_members.Count());
    RETURN_IF_FAILED(PdfAllocated(m_members.Append({entry.number, m_objectStreamBuffer.GetPosition()})));

    m_serializer.SetOutput(m_objectStreamBuffer);
    RETURN_IF_FAILED(m_serializer.Serialize(&object));
    m_serializer.Put("\n");
    RETURN_IF_FAILED(m_serializer.Flush());
    m_serializer.SetOutput(m_output);
    return kOk;
}

ResultCode PdfBodyWriter::OpenObjectStream()
{
    if (m_members.Count() == kMostMembers)
        RETURN_IF_FAILED(FlushObjectStream());
    if (m_objectStream)
        return kOk;
    m_objectStream = m_section.AddEntry(PdfObjectRole::ObjectStream);
    RETURN_IF_FAILED(PdfAllocated(m_objectStream && m_objectStream->GetHolder()));
    return PdfRestartTempFile(m_objectStreamBuffer);
}

ResultCode PdfBodyWriter::FlushObjectStream()
{
    if (!m_objectStream)
        return kOk;
    auto dictionary = MakeOwned<CPdfDictionary>();
    RETURN_IF_FAILED(PdfAllocated(dictionary));
    RETURN_IF_FAILED(PackMembers(*dictionary));
    PdfCrossRefEntry& entry = *std::exchange(m_objectStream, nullptr);
    m_members.Clear();

    // Data that is not to be encrypted need not be read and staged once more.
    if (!m_security.cryptInterface)
    {
        PdfRef<PdfStreamTransform> none;
        RETURN_IF_FAILED(NormalizeCryptFilters(m_security, entry, *dictionary, none));
        BeginObject(entry);
        RETURN_IF_FAILED(PdfWriteStream(m_serializer, *dictionary, m_packed.File(), m_packed.Length()));
        return EndObject();
    }
    Owned<CStream> data = m_packed.File().Clone();
    RETURN_IF_FAILED(PdfAllocated(data));
    CPdfStream stream(std::move(dictionary), 0, m_packed.Length(), std::move(data));
    stream.SetOwner(entry.holder);
    return WriteDirectly(entry, stream);
}

ResultCode PdfBodyWriter::PackMembers(CPdfDictionary& dictionary)
{
    CMemStream header;
    RETURN_IF_FAILED(header.Create());
    CPdfSerializer pairs(header);
    for (const Member& member : m_members)
        pairs.Put(member.number, " ", member.offset, "\n");
    RETURN_IF_FAILED(pairs.Flush());

    RETURN_IF_FAILED(m_packed.Begin());
    RETURN_IF_FAILED(m_packed.Write(header.Bytes()));
    RETURN_IF_FAILED(m_packed.WriteFrom(m_objectStreamBuffer, m_objectStreamBuffer.GetPosition()));
    RETURN_IF_FAILED(m_packed.Finish(dictionary));
    RETURN_IF_FAILED(dictionary.Set("Type", CPdfName::Make("ObjStm")));
    RETURN_IF_FAILED(dictionary.Set("N", MakeOwned<CPdfInteger>(static_cast<int32_t>(m_members.Count()))));
    return dictionary.Set("First", MakeOwned<CPdfReference>(header.GetSize()));
}
