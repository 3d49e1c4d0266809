#include "imaging/registry/page_decoding.h"

#include "foundation/memory/containers.h"
#include "imaging/page/staged_report.h"

namespace
{

constexpr uint32_t kDecodeUnits = 1000000;

// Feeds the caller's record: first the decoder's reports, and then, in the units that are left, those of the
// operations.
class DecodeReport
{
public:
    explicit DecodeReport(ProgressRecord& record) : m_record(record), m_decoding(Progress_Callback, &record)
    {
        StagedProgress_Begin(m_decoding, 1, kDecodeUnits);
    }

    ProgressRecord& ForDecoder() { return m_decoding.inner; }

    // Each page takes its share of what is left.
    ResultCode ApplyOps(CImagePage& page, const PageOpList& ops, uint32_t pagesLeft)
    {
        if (ops.IsEmpty())
            return kOk;
        m_start = std::min(m_record.position, kDecodeUnits);
        m_share = (kDecodeUnits - m_start) / pagesLeft;
        StagedReport operations(OnOperations, this);
        return Page_ApplyOps(page, ops, operations);
    }

private:
    static bool OnOperations(ProgressKind kind, uint32_t value, void* user)
    {
        auto& self = *static_cast<DecodeReport*>(user);
        if (kind == ProgressKind::Begin)
            self.m_operationUnits = std::max(value, 1u);
        if (kind != ProgressKind::Step)
            return true;
        const uint64_t done = uint64_t{std::min(value, self.m_operationUnits)} * self.m_share / self.m_operationUnits;
        const uint32_t position = std::max(self.m_start + static_cast<uint32_t>(done), self.m_record.position);
        return Progress_Callback(kind, position, &self.m_record);
    }

    ProgressRecord& m_record;
    StagedReport m_decoding;
    uint32_t m_start = 0;
    uint32_t m_share = 0;
    uint32_t m_operationUnits = 1;
};

// Marks the complete pages as decoded, as far as no cancel comes between, and answers the first failure.
ResultCode FinishPages(CImageFile& reader, std::span<const PageOpList> ops, ResultCode decoded, DecodeReport& report)
{
    ResultCode first = decoded;
    bool cancelled = false;
    for (uint32_t i = 0; i < ops.size(); ++i)
    {
        CImagePage& page = *reader.pages[i];
        const bool complete = !cancelled && (Succeeded(decoded) || page.info.IsDecoded());
        page.info.decodeState = complete ? kPageDecoded : static_cast<int32_t>(i);
        if (!complete)
            continue;
        const ResultCode applied = report.ApplyOps(page, ops[i], reader.pages.Count() - i);
        cancelled = IsUserAbort(applied);
        if (Failed(applied) && Succeeded(first))
            first = applied;
    }
    return first;
}

} // namespace

ResultCode DecodeOnePage(CImageFile& reader, CImagePage& page, ProgressRecord& progress)
{
    RETURN_IF_FAILED(Page_EnsureStorage(page));
    DecodeReport report(progress);
    PageOpList ops;
    const int32_t index = page.info.decodeState;
    const ResultCode decoded = reader.coder->readPage(reader.handle, static_cast<uint32_t>(index), *reader.stream,
                                                      page.info, ops, report.ForDecoder());
    if (Failed(decoded))
    {
        // Another try starts on zeroed pixels again.
        page.info.decodeState = index;
        page.info.frame.reset();
        return decoded;
    }
    page.info.decodeState = kPageDecoded;
    RETURN_IF_FAILED(report.ApplyOps(page, ops, 1));
    return decoded;
}

ResultCode DecodeAllPages(CImageFile& reader, ProgressRecord& progress)
{
    return CatchOutOfMemory(kImgOutOfMemory, [&]() -> ResultCode {
        Vector<PageInfo*> infos;
        for (CImagePage* page : reader.pages)
        {
            RETURN_IF_FAILED(Page_EnsureStorage(*page));
            infos.push_back(&page->info);
        }
        Vector<PageOpList> ops(infos.size());
        DecodeReport report(progress);
        const ResultCode decoded =
            reader.coder->readAllPages(reader.handle, *reader.stream, infos, ops, report.ForDecoder());
        return FinishPages(reader, ops, decoded, report);
    });
}
