// The coder handle of both formats. It reads the tree of directories once, and keeps it in step with its own edits.
#pragma once

#include "imaging/formats/tiff/structure/tree.h"
#include "imaging/registry/format_plugin.h"

class TiffFile : public CMemObject
{
public:
    ResultCode TiffFile_Open(CStream& stream, uint32_t& pageCount);
    ResultCode Tiff_GetPageInfo(uint32_t index, CStream& stream, PageInfo& page);
    ResultCode Dng_GetPageInfo(uint32_t index, CStream& stream, PageInfo& page);
    ResultCode Tiff_ReadPage(uint32_t index, CStream& stream, PageInfo& page, PageOpList& ops,
                             ProgressRecord& progress);

    // Pages that were complete before a failure stay at the end of the file.
    ResultCode Tiff_WritePages(CStream& stream, PageInfos pages, std::span<const RowSource> rows,
                               ProgressRecord& progress);
    ResultCode Tiff_WritePagesAt(uint32_t index, CStream& stream, PageInfos pages, std::span<const RowSource> rows,
                                 ProgressRecord& progress);

    // A negative `first` means the last `count` pages. Only links change: deleted pages stay as dead bytes.
    ResultCode Tiff_DeletePages(int32_t first, uint32_t count, CStream& stream, ProgressRecord& progress);
    ResultCode Tiff_MovePages(int32_t first, uint32_t count, uint32_t destination, CStream& stream,
                              ProgressRecord& progress);

private:
    ResultCode TiffFile_LoadDirectories();
    ResultCode TiffFile_PageInfo(uint32_t index, PageInfo& page);
    ResultCode TiffFile_ReadPage(uint32_t index, PageInfo& page, PageOpList& ops, ProgressRecord& progress);

    ResultCode LoadForEditing();
    ResultCode LoadOrStartFile();
    ResultCode SelectPages(int32_t first, uint32_t count, PageRun& run);
    ResultCode TiffFile_AppendPage(const PageInfo& page, const RowSource& rows, ProgressRecord& progress);
    ResultCode TiffFile_MovePages(int32_t first, uint32_t count, uint32_t destination);
    ResultCode TiffFile_Commit();

    TiffStorage m_file;
    TiffTree m_tree;
};
