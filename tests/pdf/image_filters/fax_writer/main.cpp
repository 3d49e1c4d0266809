// pdf_fax_writer FILE FOLDER NAME...: decodes the fax streams that the root of a PDF file names so, and encodes each
// again with its own parameters into FOLDER/NAME.
#include "foundation/startup.h"
#include "foundation/streams/file_stream.h"
#include "pdf/file/document.h"
#include "pdf/filters/fax_filter.h"
#include "pdf/filters/stored_readers.h"
#include "pdf/objects/stream.h"
#include "pdf/startup.h"

#include <string>

namespace
{

// Pulls the decoded rows block by block and pushes them into an encoder that takes its parameters
// from the reader's own top filter, so both directions use the same settings.
ResultCode EncodeAgain(const CPdfStream& stream, const std::wstring& path)
{
    Owned<PdfStreamReaderHandle> rows;
    RETURN_IF_FAILED(stream.GetReader(rows));
    auto file = MakeOwned<CFileStream>();
    RETURN_IF_FAILED(file->Open(path.c_str(), FileDisposition::CreateAlways, StreamAccess::ReadWrite));
    auto target = MakeOwned<PdfRangeReader>(std::move(file), 0, 0);
    target->BeginWrite();

    // The open file has moved into the range reader, which moves into the encoder here, so all
    // further writing must go through the encoder.
    PdfFaxFilter encoder(std::move(target), rows->Top().MakeDecodeParms()->AsDictionary());
    encoder.BeginWrite();
    RETURN_IF_FAILED(PdfForEachBlock(*rows, [&](ByteSpan block) { return encoder.Write(block); }));
    return encoder.EndWrite();
}

ResultCode Run(const wchar_t* path, const std::wstring& folder, std::span<wchar_t*> names)
{
    auto file = MakeOwned<CFileStream>();
    RETURN_IF_FAILED(file->Open(path, FileDisposition::OpenExisting, StreamAccess::Read));
    CPdfDocument document;
    RETURN_IF_FAILED(document.Read(std::move(file), PdfReadMode::Lazy));
    // Each name serves twice: narrowed character by character as the key in Root, and in full
    // width as the file name.
    for (const std::wstring name : names)
    {
        const CPdfObject* stream =
            document.Trailer()->GetDictionary("Root")->Get(std::string(name.begin(), name.end()));
        RETURN_IF_FAILED(EncodeAgain(*stream->AsStream(), folder + L'/' + name));
    }
    return kOk;
}

} // namespace

int wmain(int count, wchar_t** arguments)
{
    static constexpr LifetimeStep kSteps[] = {kAllocatorStep};
    const ScopedLifetime lifetime(kSteps);
    // The exit code is 1 for a missing FILE or FOLDER or for a failure, and 0 otherwise; without
    // names the PDF is still read.
    return count < 3 || Failed(Run(arguments[1], arguments[2], {arguments + 3, arguments + count}));
}
