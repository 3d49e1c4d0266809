// Drives the PDF object library from the command line, for comparing it with outside tools.
#include "foundation/startup.h"
#include "foundation/streams/file_stream.h"
#include "foundation/streams/mapped_file_stream.h"
#include "foundation/system/file.h"
#include "pdf/file/document.h"
#include "pdf/file/writing/writer.h"
#include "pdf/objects/stream.h"
#include "pdf/startup.h"

#include <cstdio>
#include <cwchar>

namespace
{

using Arguments = std::span<wchar_t* const>;

constexpr LifetimeStep kSteps[] = {kAllocatorStep, kResultRegistryStep, kPdfFacilityStep};
// Differs from EXIT_FAILURE, which is 1 on Windows, so a script can tell a wrong command line from
// a document that failed.
constexpr int kUsageError = 2;
constexpr char kUsage[] = "usage: pdftool check FILE...\n"
                          "       pdftool stream FILE OBJECT OUT\n"
                          "       pdftool rewrite [--table] IN OUT\n";

// Sets `opened` only once the stream is open, so after a failure the caller can try another stream
// type with the same variable.
template <typename Stream>
ResultCode OpenAs(const wchar_t* path, Owned<CStream>& opened)
{
    auto stream = MakeOwned<Stream>();
    RETURN_IF_FAILED(PdfAllocated(stream));
    RETURN_IF_FAILED(stream->Open(path, FileDisposition::OpenExisting, StreamAccess::Read));
    opened = std::move(stream);
    return kOk;
}

ResultCode ReadDocument(const wchar_t* path, CPdfDocument& document)
{
    // An empty file cannot be mapped.
    Owned<CStream> stream;
    // Any failure to map leads to the second attempt, not just that of an empty file. For a
    // missing file both fail, and the code of the plain file stream is the one reported.
    if (Failed(OpenAs<CMappedFileStream>(path, stream)))
        RETURN_IF_FAILED(OpenAs<CFileStream>(path, stream));
    return document.Read(std::move(stream));
}

// Goes on after a damaged object, and answers the first failure.
ResultCode LoadEverything(CPdfDocument& document)
{
    const PdfCrossRefSection& table = *document.State().firstSection;
    CPtrArray<PdfCrossRefEntry> entries;
    // An entry is kept only if looking up its number leads back to that very entry. One that is
    // hidden behind another entry of the same number is left out.
    RETURN_IF_FAILED(table.CollectEntries(
        entries, [&](const PdfCrossRefEntry& entry) { return table.FindEntry(entry.number) == &entry; }));
    ResultCode result = kOk;
    for (PdfCrossRefEntry* entry : entries)
    {
        // A null holder counts as lack of memory. Only after that test is `entry->holder` used.
        const ResultCode loaded = entry->GetHolder() ? entry->holder->Load() : kPdfOutOfMemory;
        if (Failed(loaded) && Succeeded(result))
            result = loaded;
    }
    return result;
}

int Check(Arguments paths)
{
    int status = EXIT_SUCCESS;
    for (const wchar_t* path : paths)
    {
        CPdfDocument document;
        ResultCode result = ReadDocument(path, document);
        // LoadEverything dereferences the first cross-reference section, so it must not run on a
        // document whose reading failed.
        if (Succeeded(result))
            result = LoadEverything(document);
        // A file that could not be read gets its line too, so the output has one line for each
        // path.
        printf("%ls\t%08X\t%08X\t%u\n", path, ToUInt32(result), ToUnderlying(document.ErrorFlags()),
               document.GetObjectCount());
        // Lines already finished must not be lost in the buffer if a later file brings the process
        // down.
        fflush(stdout);
        if (Failed(result))
            status = EXIT_FAILURE;
    }
    return status;
}

ResultCode ExtractStream(const wchar_t* path, const wchar_t* number, const wchar_t* outPath)
{
    CPdfDocument document;
    RETURN_IF_FAILED(ReadDocument(path, document));
    // Decimal only. Text that does not start with a number becomes 0, and "12x" becomes 12.
    PdfObjectHolder* holder = document.GetHolder(static_cast<uint32_t>(wcstoul(number, nullptr, 10)));
    if (!holder)
        return kPdfInvalidObjectNumber;
    // The object is looked at only after Load has succeeded.
    RETURN_IF_FAILED(holder->Load());
    const CPdfStream* stream = holder->object->AsStream();
    if (!stream)
        return kPdfInvalidPropertyType;

    // The reader is obtained before the output is created, because CreateAlways empties an
    // existing file. A wrong object number or an object that is no stream therefore leaves OUT as
    // it was.
    Owned<PdfStreamReaderHandle> data;
    RETURN_IF_FAILED(stream->GetReader(data));
    CFileStream out;
    RETURN_IF_FAILED(out.Open(outPath, FileDisposition::CreateAlways, StreamAccess::Write));
    return PdfForEachBlock(*data, [&](ByteSpan block) { return out.WriteBytes(block).Code(); });
}

ResultCode Rewrite(const wchar_t* path, const wchar_t* outPath, bool table)
{
    CPdfDocument document;
    // Declared after the document, so it is released before the document is destroyed.
    const PdfExclusiveLock lock(document);
    RETURN_IF_FAILED(ReadDocument(path, document));
    CMappedFileStream out;
    RETURN_IF_FAILED(out.Open(outPath, FileDisposition::CreateAlways, StreamAccess::Write));
    // An object inside an object stream can be located only through a cross-reference stream, not
    // through a classic table, so --table turns both off together.
    CPdfWriter writer{
        .version = CPdfWriter::kFirstVersionWithStreams, .useObjectStreams = !table, .useXrefStream = !table};
    const ResultCode result = writer.Save(out, document);
    // Windows does not delete a file that is still mapped, so the output is closed before a failed
    // one is removed.
    out.Close();
    if (Failed(result))
        RemoveFile(outPath);
    return result;
}

int Report(ResultCode result)
{
    if (Succeeded(result))
        return EXIT_SUCCESS;
    // Starts empty, so that the code is still printed sensibly if no message text is filled in.
    char text[256] = "";
    GetResultText(result, ResultTextPart::Message, text, sizeof(text));
    fprintf(stderr, "pdftool: %08X %s\n", ToUInt32(result), text);
    return EXIT_FAILURE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // Comes first so that it outlives the documents and streams, which are locals of the commands
    // below.
    const ScopedLifetime lifetime(kSteps);
    const std::wstring_view command = argc > 1 ? argv[1] : L"";
    // The min keeps the start within argv when no command is given: argc 1 yields an empty span,
    // argc 4 yields two arguments.
    const Arguments arguments(argv + std::min(argc, 2), argv + argc);

    if (command == L"check" && !arguments.empty())
        return Check(arguments);
    if (command == L"stream" && arguments.size() == 3)
        return Report(ExtractStream(arguments[0], arguments[1], arguments[2]));
    const bool table = !arguments.empty() && std::wstring_view(arguments[0]) == L"--table";
    // `table` serves as the number of arguments to skip, 0 or 1, and is true only if there is one
    // to skip. "rewrite --table a b" leaves the paths a and b, while "rewrite --table b" leaves
    // one path and ends at the usage text.
    if (const Arguments paths = arguments.subspan(table); command == L"rewrite" && paths.size() == 2)
        return Report(Rewrite(paths[0], paths[1], table));
    fputs(kUsage, stderr);
    return kUsageError;
}
