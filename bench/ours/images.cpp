// Loading, writing and changing pages through the imaging library.
#include "bench/worker.h"
#include "foundation/streams/mem_stream.h"
#include "foundation/text/conversion.h"
#include "imaging/colour/pixel_converter.h"
#include "imaging/formats/tiff/tiff_keys.h"
#include "imaging/page/page_api.h"
#include "imaging/pixels/channels.h"
#include "imaging/pixels/row_converters.h"
#include "imaging/pixels/rows.h"
#include "imaging/registry/image_file.h"
#include "tools/imgtool/support/page_writer.h"

namespace
{

// Each work here does one imaging job for a Request and returns the seconds of its timed part, and
// kWorks gives it a name. Load and LoadFile time the opening and decoding of a file; the other
// works first get a page from Decode, untimed, and time only what is done to it. Results are saved
// after the clock has stopped: pages go through SavePage, while WriteTiff hands the bytes of its
// file to SaveOutput. A step that fails ends in Require with a message.
OwnedPage Decode(const Bytes& file)
{
    CImageFile reader;
    OwnedPage page;
    // The page is detached because the reader is a local that ends with this function, while the
    // caller goes on using the page.
    Require(Succeeded(ImgFile_OpenBuffer(reader, file)) && Succeeded(ImgFile_DetachPage(&reader, 0, page)),
            "the picture could not be loaded");
    return page;
}

// A page in a file has no memory to touch.
void TouchStorage(CImagePage& page)
{
    Require(Succeeded(Page_EnsureStorage(page)), "the page has no storage");
    if (page.info.frame->IsWindowed())
        return;
    ScopedFrameLock lock;
    Require(Succeeded(lock.LockRect(*page.info.frame, page.info.Bounds(), LockFlags::Write)),
            "the page has no storage");
    // The whole page is locked at once, so rows can be cleared by index. The lock goes out of
    // scope on return, before Load asks for the decoding.
    for (uint32_t y = 0; y < lock.rows; ++y)
        std::memset(lock.Row(y), 0, page.info.frame->RowBytes());
}

// Turns a page of another format into packed rows of three bytes a pixel, red first, for
// SavePicture. The works call it after their timing, so none of this conversion is in a figure.
void SavePage(const Request& request, const PageInfo& page)
{
    if (request.output.empty())
        return;
    constexpr uint32_t kPixelBytes = BytesPerPixel(PixelFormat::Bgr24);
    const RowConverter convert = SelectRowConverter(PixelFormat::Bgr24, page.format);
    // The width is widened before it is multiplied, so the product is a size_t. A page 5 pixels
    // wide gives rows of 15 bytes without padding, and row 2 starts at byte 30.
    const size_t rowBytes = size_t{page.Width()} * kPixelBytes;
    Bytes pixels(rowBytes * page.Height());
    // Load can arrive here with a windowed frame, which TouchStorage does not lock as a whole;
    // here the rows are taken one at a time.
    MovingLock row(*page.frame, LockFlags::Read);
    for (uint32_t y = 0; y < page.Height(); ++y)
    {
        Require(Succeeded(row.MoveToRow(y)), "a row could not be locked");
        // The palette goes along for pages whose pixels are indices, such as the target of
        // ReduceColoursToNearest.
        convert(&pixels[y * rowBytes], row.data, page.Width(), 0, &page.palette);
        ReorderChannels(&pixels[y * rowBytes], page.Width(), kPixelBytes, PageOpCode::SwapBlueRed);
    }
    SavePicture(request, PictureKind::Colour, page.Width(), page.Height(), pixels);
}

// The first touch of the picture's memory is left out on both sides, which both write that memory just before they
// decode into it: a first touch can cost many times what decoding does.
double Load(const Request& request)
{
    const Bytes file = LoadInput(request);
    auto stream = MakeOwned<CMemStream>();
    // Writing leaves the stream's position at its end, so it is set back to 0 before the reader
    // gets it.
    Require(stream && Succeeded(stream->Create()) && Succeeded(stream->WriteBytes(file)) &&
                Succeeded(stream->SeekTo(0)),
            "the stream could not be made");
    CImageFile reader;
    double seconds = Measure([&] {
        // Opening without decoding leaves a gap in which TouchStorage can run untimed. The stream
        // is moved away here, so it cannot be used again below.
        Require(Succeeded(ImgFile_OpenStream(reader, std::move(stream), OpenFlags::LeaveUndecoded)),
                "the file could not be opened");
    });
    // Taken straight from the array, since ImgFile_GetPage would decode the page before its memory
    // is touched. The reader keeps the page, so the pointer must not outlive it.
    CImagePage* page = reader.pages[0];
    TouchStorage(*page);
    // The comparison also shows that the decoded page is the very object whose memory was touched.
    // Its time is added to that of the opening.
    seconds += Measure([&] { Require(ImgFile_GetPage(reader, 0) == page, "the page could not be decoded"); });
    SavePage(request, page->info);
    return seconds;
}

// As a user opens a picture, and as the peer does: from its path, the file read as the page needs it.
double LoadFile(const Request& request)
{
    CStrBufW path;
    Require(Succeeded(StrBufAppendAnsiAsWide(path, request.input.c_str())), "the path could not be made");
    // Declared outside the timed part: SavePage still needs the page afterwards, and the reader's
    // destruction is not counted.
    CImageFile reader;
    CImagePage* page = nullptr;
    const double seconds = Measure([&] {
        Require(Succeeded(ImgFile_OpenPath(reader, path.Text(), OpenFlags::LeaveUndecoded)) &&
                    (page = ImgFile_GetPage(reader, 0)) != nullptr,
                "the picture could not be loaded");
    });
    SavePage(request, page->info);
    return seconds;
}

// Like the peer, the writer is given rows that are already in the file's layout, and memory that has been touched.
template <ImageType kType, TiffCompression kCompression>
double WriteTiff(const Request& request)
{
    const OwnedPage page = Decode(LoadInput(request));
    // Set before Prepare is given the page, so that type and compression are in place when the
    // rows are laid out.
    PropList_SetAll(page->info.properties, {{kPropImageType, kType}, {kPropCompression, kCompression}});
    const FormatCoderTable& coder = ImgLib_FindFormat(ImgLib(), kFormatIdTiff)->coder;
    const CImagePage* const pages[] = {page.get()};
    PreparedPages prepared;
    CoderHandle handle = nullptr;
    CMemStream file;
    // Twice the raw size of the page: 100 rows of 300 bytes give 60,000. That many bytes are
    // written and the size is then set back to 0, so the stream starts empty after its memory has
    // been touched.
    const uint32_t room = 2 * page->info.frame->RowBytes() * page->info.Height();
    Require(Succeeded(prepared.Prepare(coder, pages)) && Succeeded(coder.create(CoderMode::Write, handle)) &&
                Succeeded(file.Create()) && Succeeded(file.WriteBytes(Bytes(room))) && Succeeded(file.SetSize(0)),
            "the page could not be prepared");

    const double seconds = Measure([&] {
        ProgressRecord silent;
        Require(Succeeded(coder.writePage(handle, file, prepared.Infos(), prepared.Rows(), silent)),
                "the page could not be written");
    });
    static_cast<void>(coder.release(handle));
    SaveOutput(request, file.Bytes());
    return seconds;
}

// The change is a template argument, so each instance is a plain function of a Request that fits
// into kWorks. The page is changed in place, and SavePage then reads its new size and format from
// page->info.
template <ResultCode (*change)(CImagePage*)>
double Change(const Request& request)
{
    const OwnedPage page = Decode(LoadInput(request));
    const double seconds = Measure([&] { Require(Succeeded(change(page.get())), "the page could not be changed"); });
    SavePage(request, page->info);
    return seconds;
}

// Whole-number division drops the half of an odd side: 101 by 75 becomes 50 by 37.
template <ResizeFilter kFilter>
ResultCode Halve(CImagePage* page)
{
    return Page_Resize(page, page->info.Width() / 2, page->info.Height() / 2, kFilter);
}

ResultCode Rotate(CImagePage* page)
{
    return Page_Rotate(page, 90, kNoColour, false);
}

ResultCode ReduceColours(CImagePage* page)
{
    return Page_Convert(page, PixelFormat::Indexed);
}

// The same palette as ReduceColours, but each pixel takes its nearest entry, and no errors are diffused.
double ReduceColoursToNearest(const Request& request)
{
    const OwnedPage page = Decode(LoadInput(request));
    // Outlives the timed part because SavePage reads the result from it; the source page stays as
    // it was.
    PageInfo target;
    const double seconds = Measure([&] {
        CPixelConverter converter;
        ProgressRecord silent;
        // Size and format come first, as the storage below is made from them. The making of that
        // storage is part of the time.
        target.SetSize(page->info.Width(), page->info.Height());
        target.SetFormat(PixelFormat::Indexed);
        Require(
            Succeeded(Page_CreateStorage(*page, target.Width(), target.Height(), BitsPerPixel(target.format),
                                         target.frame)) &&
                Succeeded(converter.PixelConverter_Begin(page->info, target, nullptr, PaletteMode::Optimal, false)) &&
                Succeeded(converter.PixelConverter_Prepare(silent)) &&
                Succeeded(converter.PixelConverter_ConvertAll(*target.frame, silent)),
            "the colours could not be reduced");
    });
    SavePage(request, target);
    return seconds;
}

const Works kWorks{
    {"load", Load},
    {"load-file", LoadFile},
    {"write-g4", WriteTiff<ImageType::BlackWhite, TiffCompression::Group4>},
    {"write-lzw", WriteTiff<ImageType::Rgb8, TiffCompression::Lzw>},
    {"box", Change<Halve<ResizeFilter::Box>>},
    {"cubic", Change<Halve<ResizeFilter::Cubic>>},
    {"rotate", Change<Rotate>},
    {"colours", Change<ReduceColours>},
    {"colours-nearest", ReduceColoursToNearest},
};

} // namespace
