#include "imaging/registry/image_file.h"

#include "foundation/streams/buffer_stream.h"
#include "foundation/streams/file_stream.h"
#include "imaging/page/staged_report.h"
#include "imaging/registry/img_lib.h"
#include "imaging/registry/page_decoding.h"

namespace
{

bool IsUndecoded(const CImagePage* page)
{
    return !page->info.IsDecoded();
}

// One sweep, since a file may have very many pages.
template <typename Predicate>
void DestroyPagesIf(CImageFile& reader, Predicate doomed)
{
    uint32_t kept = 0;
    for (CImagePage* page : reader.pages)
    {
        if (!doomed(page))
        {
            reader.pages[kept++] = page;
            continue;
        }
        page->owner = nullptr;
        Page_Destroy(page);
    }
    reader.pages.Truncate(kept);
}

void ReleaseDecoder(CImageFile& reader)
{
    if (reader.coder && reader.handle)
        static_cast<void>(reader.coder->release(reader.handle));
    reader.handle = nullptr;
    reader.coder = nullptr;
}

// A source that is still needed gives up its mapped view while the pages wait.
void SettleSource(CImageFile& reader)
{
    if (std::ranges::none_of(reader.pages, IsUndecoded))
        ImgFile_Close(reader);
    else if (reader.stream)
        reader.stream->Flush();
}

// Drops the pages that fail, and answers the first failure. A cancel leaves the later pages undecoded.
ResultCode DecodeEachPage(CImageFile& reader, StagedProgress& progress)
{
    ResultCode first = kOk;
    uint32_t stage = 0;
    for (uint32_t i = 0; i < reader.pages.Count();)
    {
        CImagePage* page = reader.pages[i];
        ResultCode result = DecodeOnePage(reader, *page, progress.inner);
        if (IsUndecoded(page))
            Page_Destroy(page);
        else
            ++i;

        if (!StagedProgress_SetStage(progress, ++stage) && i < reader.pages.Count())
            result = kImgAborted;
        if (Failed(result) ? Succeeded(first) : first == kOk)
            first = result;
        if (IsUserAbort(result))
            break;
    }
    return first;
}

ResultCode DecodeAtOpen(CImageFile& reader)
{
    const bool onePass = reader.coder->readAllPages && (!reader.coder->readPage || reader.pages.Count() > 1);
    StagedReport report(reader.progressCallback, reader.progressUser);
    StagedProgress_Begin(report, onePass ? 1 : reader.pages.Count(), StagedReport::kUnitsPerStage);
    if (!onePass)
        return DecodeEachPage(reader, report);
    const ResultCode result = DecodeAllPages(reader, report.inner);
    ImgFile_Close(reader);
    return result;
}

// Null when the page could not be decoded.
CImagePage* DecodeOnRequest(CImageFile& reader, CImagePage* page, ProgressRecord& progress)
{
    if (!reader.stream || !reader.handle || !reader.coder)
    {
        reader.lastResult = kImgInternalError;
        return nullptr;
    }
    const bool onePass = !reader.coder->readPage;
    reader.lastResult = onePass ? DecodeAllPages(reader, progress) : DecodeOnePage(reader, *page, progress);
    CImagePage* decoded = IsUndecoded(page) ? nullptr : page;
    if (onePass)
        ImgFile_Close(reader);
    return decoded;
}

bool IsReader(const CImageFile* reader)
{
    return reader && reader->magic == CImageFile::kMagic;
}

} // namespace

CImageFile::~CImageFile()
{
    ImgFile_Destroy(*this);
}

ResultCode ImgFile_OpenPath(CImageFile& reader, const wchar_t* path, OpenFlags flags)
{
    if (!reader.pages.IsEmpty())
        return kImgNotEmpty;
    Owned<CFileStream> stream = MakeOwned<CFileStream>();
    if (!stream)
        return kImgOutOfMemory;
    RETURN_IF_FAILED(stream->Open(path, FileDisposition::OpenExisting, StreamAccess::Read));
    return ImgFile_OpenStream(reader, std::move(stream), flags);
}

ResultCode ImgFile_OpenBuffer(CImageFile& reader, ByteSpan contents)
{
    if (!reader.pages.IsEmpty())
        return kImgNotEmpty;
    Owned<CBufferStream> stream = MakeOwned<CBufferStream>();
    if (!stream)
        return kImgOutOfMemory;
    RETURN_IF_FAILED(stream->AttachForReading(contents));
    return ImgFile_OpenStream(reader, std::move(stream));
}

ResultCode ImgFile_OpenStream(CImageFile& reader, Owned<CStream> stream, OpenFlags flags)
{
    ImgFile_Destroy(reader);
    reader.lastResult = kOk;
    const ResultCode formatIndex = stream ? ImgLib_OpenImage(ImgLib(), *stream, reader) : kImgInvalidArgument;
    RETURN_IF_FAILED(formatIndex);

    reader.stream = std::move(stream);
    for (CImagePage* page : reader.pages)
        page->progress = {reader.progressCallback, reader.progressUser};
    if (!HasFlag(flags, OpenFlags::LeaveUndecoded))
        reader.lastResult = DecodeAtOpen(reader);
    SettleSource(reader);
    return reader.pages.IsEmpty() ? reader.lastResult : formatIndex;
}

CImagePage* ImgFile_GetPage(CImageFile& reader, uint32_t index, ProgressRecord* progress)
{
    reader.lastResult = kOk;
    if (index >= reader.pages.Count())
        return nullptr;
    CImagePage* page = reader.pages[index];
    if (IsUndecoded(page))
        page = DecodeOnRequest(reader, page, progress ? *progress : page->progress);
    SettleSource(reader);
    return page;
}

void ImgFile_DetachPageInner(CImageFile& reader, CImagePage& page)
{
    const int32_t index = reader.pages.Find(&page);
    if (index < 0)
        return;
    page.owner = nullptr;
    reader.pages.RemoveAt(static_cast<uint32_t>(index));
}

void ImgFile_Close(CImageFile& reader)
{
    DestroyPagesIf(reader, IsUndecoded);
    ReleaseDecoder(reader);
    reader.stream.reset();
}

void ImgFile_DropContents(CImageFile& reader)
{
    DestroyPagesIf(reader, [](const CImagePage*) { return true; });
    ReleaseDecoder(reader);
}

void ImgFile_Destroy(CImageFile& reader)
{
    ImgFile_DropContents(reader);
    reader.stream.reset();
    reader.pages.Free();
}

ResultCode ImgFile_Create(OwnedImageFile& reader)
{
    reader.reset(new CImageFile);
    return reader ? kOk : kImgOutOfMemory;
}

ResultCode ImgFile_Release(CImageFile* reader)
{
    if (reader && !IsReader(reader))
        return kImgInvalidArgument;
    delete reader;
    return kOk;
}

ResultCode ImgFile_OpenFile(CImageFile* reader, const wchar_t* path, OpenFlags flags)
{
    return IsReader(reader) ? ImgFile_OpenPath(*reader, path, flags) : kImgInvalidArgument;
}

ResultCode ImgFile_OpenMemory(CImageFile* reader, ByteSpan contents)
{
    return IsReader(reader) ? ImgFile_OpenBuffer(*reader, contents) : kImgInvalidArgument;
}

ResultCode ImgFile_Load(CImageFile* reader, uint32_t index)
{
    if (!IsReader(reader))
        return kImgInvalidArgument;
    if (index >= reader->pages.Count())
        return kImgInvalidPageNumber;
    ImgFile_GetPage(*reader, index);
    return reader->lastResult;
}

ResultCode ImgFile_DetachPage(CImageFile* reader, int32_t index, OwnedPage& page)
{
    if (!IsReader(reader))
        return kImgInvalidArgument;
    if (index < 0 || static_cast<uint32_t>(index) >= reader->pages.Count())
        return kImgInvalidPageNumber;
    CImagePage* decoded = ImgFile_GetPage(*reader, static_cast<uint32_t>(index));
    if (decoded)
        ImgFile_DetachPageInner(*reader, *decoded);
    page.reset(decoded);
    return reader->lastResult;
}
