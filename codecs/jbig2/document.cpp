/*
 * Keeps the segments of a JBIG2 file and hands them to their pages. CreateSegment stores them in
 * order and indexes them by number; attaching them is a separate step, which creates pages as
 * needed. m_attachedCount marks how far that step has come, so it can be repeated after more
 * segments arrive without attaching one twice. Lookups by number fall back to the document of
 * globals, if there is one.
 */
#include "codecs/jbig2/document.h"

#include "codecs/jbig2/segments/generic_region.h"
#include "codecs/jbig2/segments/halftone_region.h"
#include "codecs/jbig2/segments/page_segments.h"
#include "codecs/jbig2/segments/pattern_dictionary.h"
#include "codecs/jbig2/segments/refinement_region.h"
#include "codecs/jbig2/segments/symbol_dictionary.h"
#include "codecs/jbig2/segments/tables_segment.h"
#include "codecs/jbig2/segments/text_region.h"

namespace jbig2
{
namespace
{

// The classes made here have to match the ones that callers name in AddSegment, which casts
// without a check.
Owned<CJbig2Segment> MakeSegment(CJbig2Document& owner, SegmentHeader&& header)
{
    using enum SegmentType;
    switch (header.type)
    {
    case SymbolDictionary:
        return MakeOwned<CJbig2SymbolDictionary>(owner, std::move(header));
    case IntermediateText:
    case ImmediateText:
    case LosslessText:
        return MakeOwned<CJbig2TextRegion>(owner, std::move(header));
    case PatternDictionary:
        return MakeOwned<CJbig2PatternDictionary>(owner, std::move(header));
    case IntermediateHalftone:
    case ImmediateHalftone:
    case LosslessHalftone:
        return MakeOwned<CJbig2HalftoneRegion>(owner, std::move(header));
    case IntermediateGeneric:
    case ImmediateGeneric:
    case LosslessGeneric:
        return MakeOwned<CJbig2GenericRegion>(owner, std::move(header));
    case IntermediateRefinement:
    case ImmediateRefinement:
    case LosslessRefinement:
        return MakeOwned<CJbig2RefinementRegion>(owner, std::move(header));
    case PageInformation:
        return MakeOwned<CJbig2PageInfoSegment>(owner, std::move(header));
    case EndOfStripe:
        return MakeOwned<CJbig2EndOfStripeSegment>(owner, std::move(header));
    case Tables:
        return MakeOwned<CJbig2TablesSegment>(owner, std::move(header));
    // Types without a class of their own, such as end of page and end of file, are kept as plain
    // segments.
    default:
        return MakeOwned<CJbig2Segment>(owner, std::move(header));
    }
}

} // namespace

CJbig2Segment& CJbig2Document::CreateSegment(SegmentHeader header)
{
    Owned<CJbig2Segment> made = MakeSegment(*this, std::move(header));
    if (!made)
        throw std::bad_alloc();
    // Each segment is allocated on its own, so references to it and the pointers in the index hold
    // while the list grows.
    CJbig2Segment& segment = *m_segments.emplace_back(std::move(made));
    m_segmentsByNumber.try_emplace(segment.Header().number, &segment);
    return segment;
}

CJbig2Segment* CJbig2Document::FindSegment(uint32_t number) const
{
    if (const auto found = m_segmentsByNumber.find(number); found != m_segmentsByNumber.end())
        return found->second;
    return m_globals ? m_globals->FindSegment(number) : nullptr;
}

void CJbig2Document::AttachNewSegments()
{
    for (; m_attachedCount < m_segments.size(); ++m_attachedCount)
    {
        CJbig2Segment& segment = *m_segments[m_attachedCount];
        if (segment.Header().page != kNoPage)
            m_pages[segment.Header().page].Attach(segment);
    }
}

ResultCode CJbig2Document::AttachSegments()
{
    AttachNewSegments();
    bool allSized = true;
    // There is no early exit: the remaining pages are sized even after one has failed.
    for (auto& [number, page] : m_pages)
        allSized &= Succeeded(page.PrepareSize());
    return allSized ? kOk : kJbig2Failed;
}

uint32_t CJbig2Document::CountPages()
{
    // Only adds pages that the map lacks, so two page-information segments for page 1 count once,
    // and attached segments need no second look.
    for (const Owned<CJbig2Segment>& segment : Segments().subspan(m_attachedCount))
    {
        const SegmentHeader& header = segment->Header();
        if (header.type == SegmentType::PageInformation && header.page != kNoPage)
            m_pages.try_emplace(header.page);
    }
    return static_cast<uint32_t>(m_pages.size());
}

CJbig2Page* CJbig2Document::FindPage(uint32_t number)
{
    const auto found = m_pages.find(number);
    return found == m_pages.end() ? nullptr : &found->second;
}

void CJbig2Document::AddPageBitmap(CJbig2Bitmap bitmap)
{
    // With 2 pages this makes page 3, which is new as long as the pages are numbered from 1
    // without gaps.
    CJbig2Page& page = m_pages[static_cast<uint32_t>(m_pages.size() + 1)];
    page.Describe({bitmap.Width(), bitmap.Height()}, false);
    page.Bitmap() = std::move(bitmap);
}

const CJbig2HuffmanTable& CJbig2Document::GetStandardTable(StandardTable which)
{
    CJbig2HuffmanTable& table = m_standardTables[ToUnderlying(which)];
    // Built on first use and kept, so the reference holds as long as the document does.
    if (!table.IsBuilt())
        std::ignore = table.Build(SpecOf(which)); // the standard's lengths always fit
    return table;
}

} // namespace jbig2
