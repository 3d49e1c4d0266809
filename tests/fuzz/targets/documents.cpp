/*
 * Runs whole documents through their parsers: PDF files, settings profiles and language files. A
 * PDF has its streams decoded and is then saved again, and a profile that loads is saved again
 * too, so the writers also meet whatever the parsers accept. Language files are read by path, so
 * that input goes through a temporary file. Failures end a target quietly.
 */
#include "driver/settings/schema.h"
#include "driver/settings/stores/profile_store.h"
#include "driver/settings/tree/param_tree.h"
#include "foundation/language/lang_file.h"
#include "foundation/streams/buffer_stream.h"
#include "foundation/streams/mem_stream.h"
#include "foundation/system/file.h"
#include "pdf/file/writing/writer.h"
#include "pdf/objects/stream.h"
#include "tests/fuzz/targets/targets.h"

namespace
{

// A small stream may validly expand to any size.
constexpr size_t kMostDecodedBytes = 1 << 24;

// The caller keeps one total in decoded for all streams of a document, so many small streams
// cannot add up to endless work. The total is checked after each block and may pass the limit by
// part of that block; later streams are then not opened at all.
void DecodeStream(const CPdfStream& stream, size_t& decoded)
{
    Owned<PdfStreamReaderHandle> data;
    if (decoded > kMostDecodedBytes || Failed(stream.GetReader(data)))
        return;
    static_cast<void>(PdfForEachBlock(*data, [&](ByteSpan block) {
        fuzz::Touch(block);
        decoded += block.size();
        return decoded > kMostDecodedBytes ? kIoTooLargeRequest : kOk;
    }));
}

void DecodeEveryStream(CPdfDocument& document)
{
    // Needs a document that was read successfully, as the first section is used without a check.
    const PdfCrossRefSection& table = *document.State().firstSection;
    CPtrArray<PdfCrossRefEntry> entries;
    // Keeps an entry only if a lookup of its number leads back to it, so an entry that another one
    // replaces is left out.
    static_cast<void>(table.CollectEntries(
        entries, [&](const PdfCrossRefEntry& entry) { return table.FindEntry(entry.number) == &entry; }));
    size_t decoded = 0;
    for (PdfCrossRefEntry* entry : entries)
    {
        PdfObjectHolder* holder = entry->GetHolder();
        // An entry without a holder, an object that does not load and one that is no stream all
        // end up as null and are skipped.
        if (const CPdfStream* stream = holder && Succeeded(holder->Load()) ? holder->object->AsStream() : nullptr)
            DecodeStream(*stream, decoded);
    }
}

} // namespace

void fuzz::Pdf(ByteSpan input)
{
    Owned<CBufferStream> file = MakeOwned<CBufferStream>();
    CPdfDocument document;
    if (!file || Failed(file->AttachForReading(input)) || Failed(document.Read(std::move(file))))
        return;
    DecodeEveryStream(document);

    // An even length packs both the objects and the cross-reference table into streams, an odd one
    // writes neither that way.
    const bool packed = input.size() % 2 == 0;
    CPdfWriter writer{
        .version = CPdfWriter::kFirstVersionWithStreams, .useObjectStreams = packed, .useXrefStream = packed};
    CMemStream copy;
    // Held until the function returns, and so for the whole of the save.
    const PdfExclusiveLock lock(document);
    if (Succeeded(copy.Create()))
        static_cast<void>(writer.Save(copy, document));
}

void fuzz::Profile(ByteSpan input)
{
    CBufferStream file;
    CParamTree settings(kProfileTable);
    CMemStream copy;
    if (Succeeded(file.AttachForReading(input)) && Succeeded(CParamProfileStore(&file).Load(settings)) &&
        Succeeded(copy.Create()))
        static_cast<void>(CParamProfileStore(&copy).Save(settings, SaveScope::Everything));
}

void fuzz::Language(ByteSpan input)
{
    CStrBufW folder;
    CStrBufW path;
    if (Failed(GetTempFolder(folder)) || Failed(CreateUniqueFile(folder.Text(), L"lng", path)))
        return;
    CFile file;
    if (Succeeded(file.Open(path.Text(), FileDisposition::OpenExisting, true, FileShare::None, FileAttributes::Normal)))
        static_cast<void>(file.WriteAt(0, input));
    // The file was opened without sharing, so it must be closed before the language reader can
    // open it by its path.
    file.Close();

    CLangFile language(path);
    language.LoadEntries();
    // The narrow lookup is made only for a key that the wide one has found.
    if (language.Find(L"Open"))
        Touch(AsBytes(TextView(language.FindAnsi("Open"))));
    RemoveFile(path.Text());
}
