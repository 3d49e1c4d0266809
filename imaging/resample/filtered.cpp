// The box and the cubic filter. Nothing is rounded between the two axes, so their order is free: summing the source
// rows first is the part that vectorises, and leaves one horizontal pass for each destination row.
#include "imaging/pixels/row_converters.h"
#include "imaging/resample/routines.h"
#include "imaging/resample/weights.h"

#include <emmintrin.h>

namespace
{

// The weight fits 16 bits.
void AddWeightedRow(uint32_t* sums, const uint8_t* bytes, size_t count, uint32_t weight)
{
    // Interleaving with zeros widens eight unsigned bytes to 16 bits.
    const __m128i zero = _mm_setzero_si128();
    const __m128i weights = _mm_set1_epi16(static_cast<int16_t>(weight));
    const auto addFour = [](uint32_t* to, __m128i products) {
        auto* place = reinterpret_cast<__m128i*>(to);
        _mm_storeu_si128(place, _mm_add_epi32(_mm_loadu_si128(place), products));
    };

    size_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m128i levels = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + i)), zero);
        // A product needs up to 32 bits, so its low and unsigned high halves are computed apart
        // and then interleaved: level 200 with weight 4096 gives 0x8000 and 0x000C, together
        // 0x000C8000, which is 819200.
        const __m128i low = _mm_mullo_epi16(levels, weights);
        const __m128i high = _mm_mulhi_epu16(levels, weights);
        addFour(sums + i, _mm_unpacklo_epi16(low, high));
        addFour(sums + i + 4, _mm_unpackhi_epi16(low, high));
    }
    // The last bytes, seven at the most, go singly, since another step of eight would pass the end
    // of the row.
    for (; i < count; ++i)
        sums[i] += bytes[i] * weight;
}

// Does the horizontal pass for one destination row. `sums` holds interleaved channels that already
// carry the vertical weights, so a total carries both weights.
template <uint32_t Channels, typename Weights>
void SumColumns(uint8_t* pixels, const uint32_t* sums, const Weights& columns)
{
    for (uint32_t x = 0, width = columns.entries.Count(); x < width; ++x, pixels += Channels)
    {
        uint32_t totals[Channels] = {};
        columns.ForEachTap(x, [&](size_t column, uint32_t weight) {
#pragma GCC unroll 4
            for (uint32_t channel = 0; channel < Channels; ++channel)
                totals[channel] += sums[column * Channels + channel] * weight;
        });
#pragma GCC unroll 4
        // Both weights together scale by 2^24. With weights that add up to 4096 on each axis, the
        // largest total is 255 * 2^24 = 4278190080, which still fits 32 bits. The shift drops the
        // fraction.
        for (uint32_t channel = 0; channel < Channels; ++channel)
            pixels[channel] = static_cast<uint8_t>(totals[channel] >> 2 * kWeightBits);
    }
}

// Run allocates once; then, for each destination row, SumRows leaves the weighted source rows in
// m_sums and Write turns them into pixels. The job is held by reference and must outlive the
// filter.
template <typename Weights, auto BuildWeights>
class CFilter
{
public:
    explicit CFilter(const ResizeJob& job) : m_job(job), m_kinds(job), m_source(job) {}

    ResultCode Run()
    {
        if (!Allocate())
            return kImgOutOfMemory;
        return ForEachDestinationRow(
            m_job, LockFlags::Write, [&](uint32_t row) { return SumRows(row); }, [&](uint8_t* row) { Write(row); });
    }

private:
    bool Allocate()
    {
        const SubPixelRect& from = m_job.sourceRect;
        const uint32_t width = RectWidth(m_job.destinationRect);
        // A working format has one byte per channel, so its pixel size is also its channel count.
        // 64 bits keep the products below from wrapping.
        const uint64_t channels = BytesPerPixel(m_kinds.working);
        if (m_kinds.source != m_kinds.working)
            m_read = SelectRowConverter(m_kinds.working, m_kinds.source);
        if (m_kinds.destination != m_kinds.working)
            m_write = SelectRowConverter(m_kinds.destination, m_kinds.working);
        return BuildWeights(from.left, from.right, width, m_columns) &&
               BuildWeights(from.top, from.bottom, RectHeight(m_job.destinationRect), m_rows) &&
               m_sums.Resize(m_source.Columns() * channels) &&
               m_converted.Resize(std::max(m_source.Columns(), width) * channels);
    }

    ResultCode AddRow(uint32_t row, uint32_t weight)
    {
        // CSourceRows remembers its row, so destination rows that share a source row don't lock it
        // again.
        RETURN_IF_FAILED(m_source.MoveTo(row));
        if (m_read)
            m_read(m_converted.Data(), m_source.Data(), m_source.Columns(), m_source.FirstBit(), m_job.sourcePalette);
        AddWeightedRow(m_sums.Data(), m_read ? m_converted.Data() : m_source.Data(), m_sums.Count(), weight);
        return kOk;
    }

    ResultCode SumRows(uint32_t destinationRow)
    {
        std::ranges::fill(m_sums, 0);
        ResultCode result = kOk;
        // ForEachTap cannot be stopped, so after a failure the remaining taps do nothing and the
        // first failure is returned. Weightless rows are not even locked.
        m_rows.ForEachTap(destinationRow, [&](uint32_t row, uint32_t weight) {
            if (weight != 0 && Succeeded(result))
                result = AddRow(row, weight);
        });
        return result;
    }

    void Write(uint8_t* row)
    {
        // The pixel size arrives as a compile-time constant, which SumColumns needs as its
        // template argument.
        WithPixelSize(BytesPerPixel(m_kinds.working), [&](auto channels) {
            SumColumns<channels>(m_write ? m_converted.Data() : row, m_sums.Data(), m_columns);
        });
        if (m_write)
            m_write(row, m_converted.Data(), m_columns.entries.Count(), 0, nullptr);
    }

    const ResizeJob& m_job;
    const ResizePixelKinds m_kinds;
    CSourceRows m_source;
    Weights m_columns;
    Weights m_rows;
    RowConverter m_read = nullptr;  // into the working format, unless the source has it
    RowConverter m_write = nullptr; // out of it, unless the destination has it
    CArray<uint32_t> m_sums;
    // It serves a source row in AddRow and later a destination row in Write, hence the size of the
    // wider one; the two uses never overlap.
    ByteBuffer m_converted; // a row in the working format
};

} // namespace

ResultCode ResizeBox(const ResizeJob& job)
{
    return CFilter<BoxWeights, BuildBoxWeights>(job).Run();
}

ResultCode ResizeCubic(const ResizeJob& job)
{
    return CFilter<CubicWeights, BuildCubicWeights>(job).Run();
}
