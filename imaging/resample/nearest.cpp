/*
 * Resizes by taking, for each destination pixel, the one source pixel under its centre.
 * CPixelPicker works out the source columns once, then has ForEachDestinationRow move to the
 * matching source row and call back for the pixels. The three routines at the end differ in what
 * they do with a picked row: store it as it is, put it bit by bit, or convert it. Pick relies on
 * the columns and the row that Run has set, so it is only called from within Run's callback.
 */
#include "foundation/checked.h"
#include "imaging/pixels/row_converters.h"
#include "imaging/resample/routines.h"

#include <cmath>

namespace
{

// The source pixel under the centre of each destination pixel, along one axis.
class NearestAxis
{
public:
    NearestAxis(double start, double end, uint32_t count, uint32_t span)
        : m_offset(start - std::floor(start)), m_step((end - start) / count), m_last(span - 1)
    {
    }

    // Positions are never negative, so the cast rounds down. From 10.5 to 14.5 with a count of 2,
    // the offset is 0.5 and the step 2: index 0 gives 1.5, pixel 1, and index 1 gives 3.5, pixel
    // 3. The limit keeps a rounding error inside the span.
    uint32_t operator[](uint32_t index) const
    {
        return std::min(static_cast<uint32_t>(index * m_step + m_offset + m_step / 2), m_last);
    }

private:
    double m_offset;
    double m_step;
    uint32_t m_last;
};

// Picks pixels without changing their format.
class CPixelPicker
{
public:
    explicit CPixelPicker(const ResizeJob& job) : m_job(job), m_source(job) {}

    // `write(row)` fills a destination row, with the help of Pick.
    template <typename Write>
    ResultCode Run(LockFlags flags, Write write)
    {
        const SubPixelRect& from = m_job.sourceRect;
        const NearestAxis columns(from.left, from.right, RectWidth(m_job.destinationRect), m_source.Columns());
        const NearestAxis rows(from.top, from.bottom, RectHeight(m_job.destinationRect), m_source.Rows());
        if (!m_columns.Resize(RectWidth(m_job.destinationRect)))
            return kImgOutOfMemory;
        // Adding FirstBit here lets Pick count 1-bit columns from the start of the locked byte.
        for (uint32_t i = 0; i < m_columns.Count(); ++i)
            m_columns[i] = m_source.FirstBit() + columns[i];
        return ForEachDestinationRow(
            m_job, flags, [&](uint32_t row) { return m_source.MoveTo(rows[row]); }, write);
    }

    // 1-bit pixels are put from `firstBit` on.
    void Pick(uint8_t* pixels, uint32_t firstBit = 0) const
    {
        const uint8_t* source = m_source.Data();
        if (m_job.source.BitsPerPixel() == 1)
        {
            for (const uint32_t column : m_columns)
                PutBit(pixels, firstBit++, BitAt(source, column));
            return;
        }
        // copy_n returns the end of what it wrote, which is where the next pixel goes.
        WithPixelSize(m_job.source.BitsPerPixel() / 8, [&](auto size) {
            for (const uint32_t column : m_columns)
                pixels = std::copy_n(source + size_t{column} * size, size(), pixels);
        });
    }

private:
    const ResizeJob& m_job;
    CSourceRows m_source;
    CArray<uint32_t> m_columns;
};

} // namespace

ResultCode ResizeNearest(const ResizeJob& job)
{
    CPixelPicker picker(job);
    return picker.Run(LockFlags::Write, [&](uint8_t* row) { picker.Pick(row); });
}

ResultCode ResizeNearestMono(const ResizeJob& job)
{
    CPixelPicker picker(job);
    // The first and last bytes may also hold pixels outside the rectangle, so the old contents
    // must be read and kept. A left edge of 13 starts at bit 5 of its byte.
    return picker.Run(LockFlags::ReadWrite, [&](uint8_t* row) { picker.Pick(row, job.destinationRect.left % 8); });
}

ResultCode ResizeNearestConvert(const ResizeJob& job)
{
    const ResizePixelKinds kinds(job);
    const RowConverter convert = SelectRowConverter(kinds.destination, kinds.source);
    const uint32_t width = RectWidth(job.destinationRect);
    const CMemBlock picked(PackedBytes(width, job.source.BitsPerPixel()));
    if (!picked)
        return kImgOutOfMemory;

    CPixelPicker picker(job);
    return picker.Run(LockFlags::Write, [&](uint8_t* row) {
        // Picking comes first, so only `width` pixels are converted. They are packed from bit 0,
        // whatever the source's first bit was.
        picker.Pick(picked.Data());
        convert(row, picked.Data(), width, 0, job.sourcePalette);
    });
}
