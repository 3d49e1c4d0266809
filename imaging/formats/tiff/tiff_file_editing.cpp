/*
 * Changes files by editing the tree in memory and then committing its links. New pages have their
 * data written first and are committed one by one; insertion is an append followed by a move.
 * Deletes and moves pick their pages through SelectPages, which loads the tree and insists on a
 * valid header.
 */
#include "foundation/scope_exit.h"
#include "imaging/formats/tiff/page/page_writer.h"
#include "imaging/formats/tiff/structure/link_writer.h"
#include "imaging/formats/tiff/tiff_file.h"

ResultCode TiffFile::Tiff_WritePages(CStream& stream, PageInfos pages, std::span<const RowSource> rows,
                                     ProgressRecord& progress)
{
    m_file.stream = &stream;
    for (size_t i = 0; i < pages.size(); ++i)
    {
        // Checked page by page: a bad third entry returns an error with the first two pages
        // already committed.
        if (!pages[i] || i >= rows.size() || !rows[i].read)
            return kTiffInvalidArgument;
        RETURN_IF_FAILED(TiffFile_AppendPage(*pages[i], rows[i], progress));
    }
    return kOk;
}

ResultCode TiffFile::Tiff_WritePagesAt(uint32_t index, CStream& stream, PageInfos pages,
                                       std::span<const RowSource> rows, ProgressRecord& progress)
{
    RETURN_IF_FAILED(Tiff_WritePages(stream, pages, rows, progress));
    const auto count = static_cast<uint32_t>(pages.size());
    // Inserting 2 pages at 1 into a file of 5 gives 7 pages; as 1 is below 7 - 2, the last two
    // move there. An index of 5 or more leaves them at the end.
    return count == 0 || index >= m_tree.Count() - count ? kOk : TiffFile_MovePages(-1, count, index);
}

ResultCode TiffFile::Tiff_DeletePages(int32_t first, uint32_t count, CStream& stream, ProgressRecord& progress)
{
    m_file.stream = &stream;
    PageRun run;
    RETURN_IF_FAILED(SelectPages(first, count, run));
    m_tree.DeleteRun(run);
    RETURN_IF_FAILED(TiffFile_Commit());
    Progress_End(progress);
    return kOk;
}

ResultCode TiffFile::Tiff_MovePages(int32_t first, uint32_t count, uint32_t destination, CStream& stream,
                                    ProgressRecord&)
{
    m_file.stream = &stream;
    return TiffFile_MovePages(first, count, destination);
}

// Reading tolerates a bad header. Writing does not, since the file may be of another kind altogether.
ResultCode TiffFile::LoadForEditing()
{
    RETURN_IF_FAILED(TiffFile_LoadDirectories());
    return m_file.header.IsValid() ? kOk : kTiffInvalidFile;
}

ResultCode TiffFile::LoadOrStartFile()
{
    if (m_file.Size() != 0)
    {
        RETURN_IF_FAILED(LoadForEditing());
        if (m_tree.Count() != 0)
            return kOk;
        // The header names a first directory that could not be read. Starting afresh would cut off
        // whatever is there, so the file is refused.
        if (m_file.header.firstIfd != 0)
            return kTiffInvalidFile;
    }
    m_tree.Free();
    m_file.header = {};
    return TiffFile_WriteHeader(m_file);
}

ResultCode TiffFile::SelectPages(int32_t first, uint32_t count, PageRun& run)
{
    RETURN_IF_FAILED(LoadForEditing());
    const uint32_t pageCount = m_tree.Count();
    // With 5 pages and a count of 2 this gives 3; a count of 9 is cut to 5 and gives 0.
    run.first = first < 0 ? pageCount - std::min(count, pageCount) : static_cast<uint32_t>(first);
    if (run.first >= pageCount)
        return kTiffInvalidPageNumber;
    // A run that goes past the last page is shortened: first 3 and count 9 of 5 pages select 2.
    run.count = std::min(count, pageCount - run.first);
    return run.count != 0 ? kOk : kTiffInvalidArgument;
}

// Until the commit, no link leads to what was written.
ResultCode TiffFile::TiffFile_AppendPage(const PageInfo& page, const RowSource& rows, ProgressRecord& progress)
{
    Owned<TiffDirectory> directory = MakeOwned<TiffDirectory>(m_file);
    RETURN_IF_FAILED(TiffOutOfMemoryUnless(directory != nullptr));
    // Comes before LoadOrStartFile, so a page that can't be set up leaves an empty stream without
    // a header.
    RETURN_IF_FAILED(TiffDirectory_SetupForWrite(*directory, page));
    RETURN_IF_FAILED(LoadOrStartFile());

    // From here on every way out ends the progress, the commit included.
    const ScopeExit endProgress([&] { Progress_End(progress); });
    RETURN_IF_FAILED(TiffDirectory_WriteData(*directory, page, rows, progress));
    RETURN_IF_FAILED(TiffOutOfMemoryUnless(m_tree.Append(std::move(directory))));
    return TiffFile_Commit();
}

ResultCode TiffFile::TiffFile_MovePages(int32_t first, uint32_t count, uint32_t destination)
{
    PageRun run;
    RETURN_IF_FAILED(SelectPages(first, count, run));
    destination = std::min(destination, m_tree.Count());
    // The destination counts pages as numbered before the move. For pages 2 and 3, a destination
    // of 4 changes nothing and succeeds, while 2 and 3 are refused. MoveRun relies on this, as its
    // anchor must not be one of the moved pages.
    if (destination >= run.first && destination <= run.End())
        return destination == run.End() ? kOk : kTiffInvalidArgument;
    m_tree.MoveRun(run, destination);
    return TiffFile_Commit();
}

// After a failure the tree is ahead of the file, so it is read again.
ResultCode TiffFile::TiffFile_Commit()
{
    const ResultCode result = TiffFile_RewriteLinks(m_file, m_tree);
    if (Failed(result))
    {
        // TiffFile_LoadDirectories does nothing while the tree has pages, so they go first. The
        // caller gets the commit's error, whatever the reload returns.
        m_tree.Free();
        static_cast<void>(TiffFile_LoadDirectories());
    }
    return result;
}
