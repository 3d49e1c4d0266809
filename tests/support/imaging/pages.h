// Pages for tests: making them, looking at their pixels, and sending them through a format.
#pragma once

#include "imaging/page/page_api.h"
#include "imaging/registry/image_file.h"
#include "tests/support/test.h"
#include "tools/imgtool/support/page_writer.h"

namespace test
{

inline constexpr PixelFormat kRasterFormats[] = {PixelFormat::Mono,      PixelFormat::Indexed, PixelFormat::Gray,
                                                 PixelFormat::GrayAlpha, PixelFormat::Bgr24,   PixelFormat::Bgra32};

// `pixels` are the rows from the top, without padding. An indexed page gets a full palette of different colours.
OwnedPage MakePage(uint32_t width, uint32_t height, PixelFormat format, const Bytes& pixels);

// The same pixels for the same seed.
OwnedPage NoisePage(uint32_t width, uint32_t height, PixelFormat format, uint32_t seed = 1);

// The rows from the top, without padding; the bits after the last pixel of a 1-bit row are 0.
Bytes PixelsOf(const PageInfo& page);

// The same, converted to Bgra32.
Bytes BgraOf(const PageInfo& page);

// Applies one operation of those that a decoder can ask for.
ResultCode ApplyOp(CImagePage& page, PageOp op);

// Decodes the first page. The result is the open's failure, or else the reader's last result.
ResultCode LoadPage(ByteSpan file, OwnedPage& page);

// Fails the test when the page cannot be had.
OwnedPage LoadPage(ByteSpan file);

// Decodes the first page into memory and again into file-backed pages: both answer `answer` and hold the same pixels,
// and the second never holds `rowBytes`, the bytes of one of its rows, at once.
void CheckReadInPieces(ByteSpan file, ResultCode answer, size_t rowBytes);

// Writes the page with the parameters that its properties hold.
ResultCode SavePage(const CImagePage& page, uint32_t formatId, CStream& stream, ProgressRecord progress = {});

// Fails the test when the page cannot be written.
Bytes SavePage(const CImagePage& page, uint32_t formatId);

// Cancels at the first report.
ProgressRecord CancellingProgress();

// While it lives, new pages of 64 KB and more are kept in a file and locked in small windows.
class FileBackedPages
{
public:
    FileBackedPages();
    FileBackedPages(const FileBackedPages&) = delete;
    FileBackedPages& operator=(const FileBackedPages&) = delete;
    ~FileBackedPages();
};

} // namespace test
