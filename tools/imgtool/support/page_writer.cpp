/*
 * Plays the caller's part for a format's write slots. PreparedPages copies the pages, lets
 * prepareWrite change the copies' descriptions, converts the pixels to match, and offers each page
 * as a source of rows; WritePages runs that path and then the coder's create, writePage and
 * release. The row sources point into the PreparedPages object, so it has to outlive the write.
 */
#include "tools/imgtool/support/page_writer.h"

#include "imaging/colour/pixel_converter.h"
#include "imaging/page/staged_report.h"

namespace
{

// The target's description is what prepareWrite has left. The options that the converter does not take are operations.
ResultCode ConvertInto(CImagePage& target, const PageInfo& source, PageOpList& options)
{
    CPixelConverter converter;
    ProgressRecord silent;
    RETURN_IF_FAILED(converter.PixelConverter_Begin(source, target.info, &options, PaletteMode::Optimal, false));
    RETURN_IF_FAILED(converter.PixelConverter_Prepare(silent));
    // ConvertAll dereferences the target's frame, so storage must exist by then. Asking for it
    // after Prepare means that a refused conversion gets none.
    RETURN_IF_FAILED(Page_EnsureStorage(target));
    RETURN_IF_FAILED(converter.PixelConverter_ConvertAll(*target.info.frame, silent));
    StagedReport unheard(nullptr, nullptr);
    return Page_ApplyOps(target, options, unheard);
}

} // namespace

ResultCode PreparedPages::Prepare(const FormatCoderTable& coder, std::span<const CImagePage* const> pages)
{
    if (!coder.prepareWrite)
        return kImgNotSupported;
    for (const CImagePage* page : pages)
    {
        OwnedPage& target = m_pages.emplace_back(new CImagePage);
        RETURN_IF_FAILED(target ? Page_CopyFrom(*target, *page, nullptr, false) : kImgOutOfMemory);
        m_infos.push_back(&target->info);
    }

    std::vector<PageOpList> options(pages.size());
    std::vector<ResultCode> results(pages.size(), kOk);
    RETURN_IF_FAILED(coder.prepareWrite(m_infos, options, results));
    // What stays is the pages before the first that is not written: results of ok, not written,
    // not written leave 1. The loops below go by this shorter count.
    m_infos.resize(std::ranges::find(results, kPageNotWritten) - results.begin());

    for (size_t i = 0; i < m_infos.size(); ++i)
    {
        RETURN_IF_FAILED(results[i]);
        RETURN_IF_FAILED(ConvertInto(*m_pages[i], pages[i]->info, options[i]));
        m_cursors.push_back({m_infos[i]->frame.get()});
    }
    // A second loop, since each row source keeps the address of its cursor, and a growing
    // m_cursors would move the cursors.
    for (RowCursor& cursor : m_cursors)
        m_rows.push_back({ReadRow, &cursor});
    return kOk;
}

// Each call moves the cursor on, so a page can be read once, from its top row down.
ResultCode PreparedPages::ReadRow(uint8_t* row, void* value)
{
    RowCursor& cursor = *static_cast<RowCursor*>(value);
    ScopedFrameLock lock;
    RETURN_IF_FAILED(lock.LockRow(*cursor.frame, cursor.next++, LockFlags::Read));
    std::memcpy(row, lock.data, cursor.frame->RowBytes());
    return kOk;
}

ResultCode WritePages(const FormatCoderTable& coder, std::span<const CImagePage* const> pages, CStream& stream,
                      ProgressRecord progress)
{
    PreparedPages prepared;
    RETURN_IF_FAILED(prepared.Prepare(coder, pages));
    CoderHandle handle = nullptr;
    RETURN_IF_FAILED(coder.create(CoderMode::Write, handle));
    const ResultCode result = coder.writePage(handle, stream, prepared.Infos(), prepared.Rows(), progress);
    // The handle is released after a failed write too, and the answer is that of writePage.
    static_cast<void>(coder.release(handle));
    return result;
}
