// The coder table of PCX files.
#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/pcx/pcx_reader.h"
#include "imaging/formats/standard/pcx/pcx_writer.h"
#include "imaging/formats/standard/plain_rows.h"

namespace
{

ProbeVerdict Pcx_Probe(CStream& stream)
{
    return Pcx_CheckHeader(stream, 0);
}

// Treats the stream as one image, so page 0 is the only page. Opening and writing both set the
// extent that the reading methods rely on.
class PcxHandle : public CMemObject
{
public:
    ResultCode Pcx_Open(CStream& stream, uint32_t& pageCount)
    {
        pageCount = 0;
        const ProbeVerdict verdict = Pcx_Probe(stream);
        // A stream that could not be read reports its own failure, ahead of the verdict that the
        // content is not PCX.
        RETURN_IF_FAILED(FailureOf(verdict));
        if (verdict != ProbeVerdict::Match)
            return kFormatInvalidFile;
        // The extent is the whole file, so a palette that does not follow the pixels directly is
        // looked for at the file's end.
        m_image = {0, stream.GetSize()};
        pageCount = 1;
        return kPcxOpened;
    }

    ResultCode Pcx_GetPageInfo(uint32_t page, CStream& stream, PageInfo& info)
    {
        return page == 0 ? Pcx_FillPageInfo(stream, m_image, kPcxDescriptor.id, info) : kFormatInvalidPageNumber;
    }

    ResultCode Pcx_ReadPage(uint32_t page, CStream& stream, PageInfo& info, PageOpList&, ProgressRecord& progress)
    {
        return page == 0 ? Pcx_ReadImage(stream, m_image, info, progress) : kFormatInvalidPageNumber;
    }

    ResultCode Pcx_WritePage(CStream& stream, PageInfos infos, std::span<const RowSource> rows, ProgressRecord& record)
    {
        // Further pages are ignored. The minimum keeps `first` within an empty span, which is left
        // to the check below.
        infos = infos.first(std::min<size_t>(infos.size(), 1));
        RETURN_IF_FAILED(CheckPagesToWrite(infos, rows));
        RowProgress progress(record, TotalRows(infos, kPcxLargestHeight), 1);
        RETURN_IF_FAILED(Pcx_WriteImage(stream, 0, *infos.front(), rows.front(), progress));
        // The image starts at 0, so the position after writing is its length. Writing 50000 bytes
        // over a file of 80000 then cuts off the 30000 old ones.
        m_image = {0, stream.GetPosition()};
        return stream.SetSize(m_image.length).Code();
    }

private:
    PcxExtent m_image;
};

} // namespace

constinit const FormatCoderTable kPcxCoder{
    .probe = Pcx_Probe,
    .create = kCreateSlot<PcxHandle>,
    .release = kReleaseSlot<PcxHandle>,
    .open = kCoderSlot<&PcxHandle::Pcx_Open>,
    .pageInfo = kCoderSlot<&PcxHandle::Pcx_GetPageInfo>,
    .readPage = kCoderSlot<&PcxHandle::Pcx_ReadPage>,
    .prepareWrite = PrepareFirstPage<Pcx_PrepareWrite>,
    .writePage = kCoderSlot<&PcxHandle::Pcx_WritePage>,
};
