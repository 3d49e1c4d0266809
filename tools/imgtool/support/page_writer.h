// The caller that the write slots of a format expect. The library itself never saves a picture.
#pragma once

#include "imaging/page/image_page.h"
#include "imaging/registry/img_lib.h"

#include <vector>

// Pages that are ready for a format's writePage or insertPages slot.
class PreparedPages
{
public:
    // Converts copies of the pages as the format asks, given the writer's parameters in each page's properties. A
    // format of one page leaves out the others. Dithers only where the format says so.
    ResultCode Prepare(const FormatCoderTable& coder, std::span<const CImagePage* const> pages);

    PageInfos Infos() const { return m_infos; }
    std::span<const RowSource> Rows() const { return m_rows; }

private:
    struct RowCursor
    {
        CFrameBuffer* frame;
        uint32_t next = 0;
    };

    static ResultCode ReadRow(uint8_t* row, void* cursor);

    std::vector<OwnedPage> m_pages;
    std::vector<PageInfo*> m_infos;
    std::vector<RowCursor> m_cursors;
    std::vector<RowSource> m_rows;
};

// Prepares the pages and writes them as a new file.
ResultCode WritePages(const FormatCoderTable& coder, std::span<const CImagePage* const> pages, CStream& stream,
                      ProgressRecord progress = {});
