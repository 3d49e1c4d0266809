// The reader of image files. It holds one page for each page of the file, decoded at once or on demand, until the
// caller detaches it. A reader and its pages belong to one thread at a time.
#pragma once

#include "imaging/page/image_page.h"

enum class OpenFlags : uint32_t
{
    None = 0,
    LeaveUndecoded = 1,
};
DEFINE_FLAG_OPERATORS(OpenFlags)

struct CImageFile : CMemObject
{
    static constexpr uint32_t kMagic = FourCcBe("XIMG");

    CImageFile() = default;
    CImageFile(const CImageFile&) = delete;
    CImageFile& operator=(const CImageFile&) = delete;
    ~CImageFile();

    uint32_t magic = kMagic;
    CPtrArray<CImagePage> pages; // owned, in file order

    // The source, which is open for as long as a page is undecoded.
    Owned<CStream> stream;
    CoderHandle handle = nullptr;
    const FormatCoderTable* coder = nullptr;

    ResultCode lastResult = kOk; // of the last request for a page

    // Hears of the decoding during an open, and is handed on to the pages.
    ProgressCallback progressCallback = nullptr;
    void* progressUser = nullptr;
};

// The opens answer the index of the format in the registry, so test them with Failed, never against kOk. When some
// pages are lost and others remain, the reason is the reader's last result.
ResultCode ImgFile_OpenPath(CImageFile& reader, const wchar_t* path, OpenFlags flags = OpenFlags::None);
ResultCode ImgFile_OpenBuffer(CImageFile& reader, ByteSpan contents);
ResultCode ImgFile_OpenStream(CImageFile& reader, Owned<CStream> stream, OpenFlags flags = OpenFlags::None);

// Decodes the page if need be. The reader's last result tells why the answer is null: kOk for an index out of range.
CImagePage* ImgFile_GetPage(CImageFile& reader, uint32_t index, ProgressRecord* progress = nullptr);

// The caller owns the page from then on.
void ImgFile_DetachPageInner(CImageFile& reader, CImagePage& page);

// Closes the source, and drops the pages that are still undecoded.
void ImgFile_Close(CImageFile& reader);

// Drops the decoder and every page, but keeps the stream for another format to try.
void ImgFile_DropContents(CImageFile& reader);

// Drops the source and every page. The reader can be opened again.
void ImgFile_Destroy(CImageFile& reader);

// The flat interface, which checks its handles.

ResultCode ImgFile_Release(CImageFile* reader);

struct ImageFileReleaser
{
    void operator()(CImageFile* reader) const { static_cast<void>(ImgFile_Release(reader)); }
};
using OwnedImageFile = std::unique_ptr<CImageFile, ImageFileReleaser>;

ResultCode ImgFile_Create(OwnedImageFile& reader);
ResultCode ImgFile_OpenFile(CImageFile* reader, const wchar_t* path, OpenFlags flags = OpenFlags::None);
ResultCode ImgFile_OpenMemory(CImageFile* reader, ByteSpan contents);
ResultCode ImgFile_Load(CImageFile* reader, uint32_t index);
ResultCode ImgFile_DetachPage(CImageFile* reader, int32_t index, OwnedPage& page);
