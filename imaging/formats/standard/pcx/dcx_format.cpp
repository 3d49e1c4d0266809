// The reader of DCX files, and their coder table.
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/pcx/dcx_editing.h"
#include "imaging/formats/standard/pcx/pcx_reader.h"
#include "imaging/formats/standard/pcx/pcx_writer.h"
#include "imaging/formats/standard/plain_rows.h"

namespace
{

// The smallest file accepted has more than 12 bytes of table and 128 of header, so at least 141
// bytes.
ResultCode CheckMagic(CStream& stream)
{
    if (stream.GetSize() <= DcxTableEnd(1) + int64_t{sizeof(PcxHeader)})
        return kFormatCorruptFile;
    uint32_t magic = 0;
    RETURN_IF_FAILED(ReadBytesAt(stream, 0, MutableBytesOf(magic)));
    return magic == kDcxMagic ? kOk : kFormatUnsupportedFile;
}

// Calls `visit(offset, holdsImage)` for each entry of the table. False when the table has no end.
template <typename Visit>
bool ForEachEntry(CStream& stream, Visit visit)
{
    // A table without its closing 0 ends when a read fails, at the latest past the end of the
    // file. Entries that hold no image are visited as well, and the caller decides about them.
    for (uint32_t index = 0, offset = 0;
         Succeeded(ReadBytesAt(stream, DcxEntryPosition(index), MutableBytesOf(offset))); ++index)
    {
        if (offset == 0)
            return true;
        visit(offset, Pcx_CheckHeader(stream, offset) == ProbeVerdict::Match);
    }
    return false;
}

// Grades the file by its entries. Images throughout with a closing 0 are a Match; if the last
// entry holds no image or the 0 is absent, one good image still earns a WeakMatch.
ProbeVerdict Dcx_Probe(CStream& stream)
{
    // Separates a file with the wrong content, which is simply no match, from a stream that could
    // not be read.
    if (const ResultCode magic = CheckMagic(stream); Failed(magic))
        return FacilityOf(magic) == Facility::FormatBase ? ProbeVerdict::NoMatch : UnreadableVerdict(magic);
    bool anyValid = false;
    bool lastValid = false;
    const bool ended = ForEachEntry(stream, [&](uint32_t, bool holdsImage) {
        anyValid |= holdsImage;
        lastValid = holdsImage;
    });
    return !anyValid ? ProbeVerdict::NoMatch : ended && lastValid ? ProbeVerdict::Match : ProbeVerdict::WeakMatch;
}

// Dcx_Open collects the extents of the usable images, and the reading methods index into them. It
// has to run first, as every page number is out of range while the list is empty.
class DcxHandle : public CMemObject
{
public:
    ResultCode Dcx_Open(CStream& stream, uint32_t& pageCount)
    {
        pageCount = 0;
        m_pages.Clear();
        RETURN_IF_FAILED(CheckMagic(stream));
        bool stored = true;
        const bool ended = ForEachEntry(stream, [&](uint32_t offset, bool holdsImage) {
            // Entries without a valid header are skipped, so page numbers count the usable images
            // and can differ from table positions. Once an append has failed, `stored` stays false
            // and nothing more is added.
            stored = stored && (!holdsImage || AddPage(offset, stream.GetSize()));
        });
        RETURN_IF_FAILED(OutOfMemoryUnless(stored));
        pageCount = m_pages.Count();
        // A table without an end still leaves its pages and their count to the caller, along with
        // the damage code.
        return m_pages.IsEmpty() ? kFormatCorruptFile : ended ? kPcxOpened : kFormatDamagedImage;
    }

    ResultCode Dcx_GetPageInfo(uint32_t page, CStream& stream, PageInfo& info)
    {
        if (page >= m_pages.Count())
            return kFormatInvalidPageNumber;
        return Pcx_FillPageInfo(stream, m_pages[page], kDcxDescriptor.id, info);
    }

    ResultCode Dcx_ReadPage(uint32_t page, CStream& stream, PageInfo& info, PageOpList&, ProgressRecord& progress)
    {
        return page < m_pages.Count() ? Pcx_ReadImage(stream, m_pages[page], info, progress) : kFormatInvalidPageNumber;
    }

    ResultCode WritePages(CStream& stream, PageInfos infos, std::span<const RowSource> rows, ProgressRecord& progress)
    {
        return Dcx_WritePages(stream, infos, rows, progress);
    }

private:
    // An image first reaches to the end of the file, and is cut when a later one is found. In a
    // file of 9000 bytes, offsets 1000 and 5000 give the first a length of 8000, then 4000. If the
    // next offset is lower, the longer extent stays. The length matters for finding a palette from
    // the image's end.
    bool AddPage(int64_t position, int64_t fileSize)
    {
        if (!m_pages.IsEmpty() && m_pages.Last().position < position)
            m_pages.Last().length = position - m_pages.Last().position;
        return m_pages.Append({position, fileSize - position});
    }

    CArray<PcxExtent> m_pages;
};

ResultCode Dcx_PrepareWrite(PageInfos infos, std::span<PageOpList> options, std::span<ResultCode> results)
{
    if (infos.empty())
        return kFormatInvalidPageNumber;
    // The formats of the whole set are checked before the second loop changes any page, so a wrong
    // one is refused with the others still as they came.
    for (size_t i = 0; i < infos.size(); ++i)
    {
        if (PropList_GetInt(infos[i]->properties, kPropFormat) != kDcxDescriptor.id)
            return results[i] = kFormatInvalidIdentifier;
    }
    for (size_t i = 0; i < infos.size(); ++i)
        RETURN_IF_FAILED(Pcx_PrepareWrite(*infos[i], options[i], results[i]));
    return kOk;
}

} // namespace

// Probing and the three edits take the offset table from the stream on each call, while the slots
// for page information and reading use the extents kept in the handle.
constinit const FormatCoderTable kDcxCoder{
    .probe = Dcx_Probe,
    .create = kCreateSlot<DcxHandle>,
    .release = kReleaseSlot<DcxHandle>,
    .open = kCoderSlot<&DcxHandle::Dcx_Open>,
    .pageInfo = kCoderSlot<&DcxHandle::Dcx_GetPageInfo>,
    .readPage = kCoderSlot<&DcxHandle::Dcx_ReadPage>,
    .prepareWrite = Dcx_PrepareWrite,
    .writePage = kCoderSlot<&DcxHandle::WritePages>,
    .insertPages = Dcx_InsertPages,
    .deletePages = Dcx_DeletePages,
    .movePages = Dcx_MovePages,
};
