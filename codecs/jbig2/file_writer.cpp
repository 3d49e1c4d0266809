/*
 * Encodes the pages of a document into segments and writes these to a stream. Each page gets its
 * page information, its content and, on request, an end-of-page segment, and then encodes them.
 * Headers and data are written only after that, behind a file header if one is asked for. The page
 * bitmaps are moved out on the way rather than copied.
 */
#include "codecs/jbig2/file_writer.h"

#include "codecs/jbig2/file_header.h"
#include "codecs/jbig2/segments/generic_region.h"
#include "codecs/jbig2/segments/symbol_dictionary.h"
#include "codecs/jbig2/symbol_extractor.h"
#include "foundation/streams/stream.h"

namespace jbig2
{
namespace
{

void AddGenericRegion(CJbig2Document& document, uint32_t page, CJbig2Bitmap bitmap, Point position)
{
    document.AddSegment<CJbig2GenericRegion>(SegmentType::LosslessGeneric, page)
        .SetContent(std::move(bitmap), position);
}

// A box 100 wide and 50 high at (10, 20) becomes a region of that size placed there, so the
// margins around it are not coded.
ResultCode AddInkBox(CJbig2Document& document, uint32_t page, const CJbig2Bitmap& bitmap)
{
    const Rect box = bitmap.FindInkBox();
    const Point corner{box.left, box.top};
    CJbig2Bitmap ink;
    RETURN_IF_FAILED(ink.Create({RectWidth(box), RectHeight(box)}));
    ink.CutFrom(bitmap, corner);
    AddGenericRegion(document, page, std::move(ink), corner);
    return kOk;
}

void AddSymbols(CJbig2Document& document, uint32_t page, Size size, PageSymbols found)
{
    auto& dictionary = document.AddSegment<CJbig2SymbolDictionary>(SegmentType::SymbolDictionary, page);
    dictionary.SetSymbols(std::move(found.symbols));
    // Refers to the dictionary by its number, so the dictionary has to be added first.
    auto& text = document.AddSegment<CJbig2TextRegion>(SegmentType::ImmediateText, page, {dictionary.Header().number});
    text.SetContent(size, std::move(found.instances), found.inverted);
}

ResultCode AddContent(CJbig2Document& document, uint32_t page, CJbig2Bitmap bitmap, Jbig2Mode mode)
{
    switch (mode)
    {
    case Jbig2Mode::InkBox:
        return AddInkBox(document, page, bitmap);
    case Jbig2Mode::Symbols:
        // When extraction fails, the bitmap has not been moved yet and is coded as a whole page
        // instead.
        if (PageSymbols found; Succeeded(CJbig2SymbolExtractor::Extract(bitmap, found)))
        {
            AddSymbols(document, page, bitmap.GetSize(), std::move(found));
            return kOk;
        }
        [[fallthrough]];
    case Jbig2Mode::WholePage:
        AddGenericRegion(document, page, std::move(bitmap), {});
        return kOk;
    }
    return kJbig2Failed;
}

ResultCode EncodePages(CJbig2Document& document, Jbig2EncoderOptions options)
{
    // Segments can be added inside this loop because their page is already in the map, so
    // attaching them inserts no entry.
    for (auto& [number, page] : document.Pages())
    {
        document.AddSegment(SegmentType::PageInformation, number);
        RETURN_IF_FAILED(AddContent(document, number, std::exchange(page.Bitmap(), {}), options.mode));
        if (options.endOfPage)
            document.AddSegment(SegmentType::EndOfPage, number);
        RETURN_IF_FAILED(page.Encode());
    }
    return kOk;
}

ResultCode WriteFileHeader(CStream& stream, bool sequential, uint32_t pageCount)
{
    ByteBuffer bytes;
    ByteWriter out(bytes, kJbig2Failed);
    out.Bytes(kJbig2FileId);
    out.Byte(static_cast<uint8_t>(kFileIsSequential.Holding(sequential)));
    // The flag for a missing page count stays clear above, so the count has to follow;
    // CJbig2Parser skips it.
    out.Be<uint32_t>(pageCount);
    RETURN_IF_FAILED(out.Status());
    return stream.WriteBytes(bytes.Span()).Code();
}

ResultCode WriteSegmentData(CStream& stream, const CJbig2Segment& segment)
{
    return segment.Data().empty() ? kOk : stream.WriteBytes(segment.Data()).Code();
}

ResultCode WriteSegments(CStream& stream, std::span<const Owned<CJbig2Segment>> segments, bool sequential)
{
    ByteBuffer header;
    for (const Owned<CJbig2Segment>& segment : segments)
    {
        header.Clear();
        ByteWriter out(header, kJbig2Failed);
        segment->Header().WriteHeader(out);
        RETURN_IF_FAILED(out.Status());
        RETURN_IF_FAILED(stream.WriteBytes(header.Span()));
        if (sequential)
            RETURN_IF_FAILED(WriteSegmentData(stream, *segment));
    }
    // Data goes out in the order of the headers, since CJbig2Parser matches the two by position.
    if (!sequential)
    {
        for (const Owned<CJbig2Segment>& segment : segments)
            RETURN_IF_FAILED(WriteSegmentData(stream, *segment));
    }
    return kOk;
}

} // namespace

ResultCode WriteDocument(CJbig2Document& document, Jbig2EncoderOptions options, Jbig2FileFlags flags, CStream& stream)
{
    RETURN_IF_FAILED(EncodePages(document, options));
    // When headers and data are written apart, CJbig2Parser turns to the data at this segment, so
    // that order needs this flag too.
    if (HasFlag(flags, Jbig2FileFlags::EndOfFile))
        document.AddSegment(SegmentType::EndOfFile, kNoPage);

    const bool hasHeader = HasFlag(flags, Jbig2FileFlags::FileHeader);
    // Bare segments have no flags byte to tell their order, and the parser takes them as
    // sequential.
    const bool sequential = !hasHeader || HasFlag(flags, Jbig2FileFlags::Sequential);
    if (hasHeader)
        RETURN_IF_FAILED(WriteFileHeader(stream, sequential, document.CountPages()));
    return WriteSegments(stream, document.Segments(), sequential);
}

} // namespace jbig2
