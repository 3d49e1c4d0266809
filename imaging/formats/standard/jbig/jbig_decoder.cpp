/*
 * Runs jbig-kit's whole-picture decoder over a stream and turns the resulting bit planes into page
 * pixels. Decode creates the library's state and lets Feed push the input through it in chunks;
 * CopyTo then reads the planes out of that state, so it needs a Decode that succeeded. The library
 * allocates through the jbig_ functions here, which name no heap, so Decode selects the object's
 * own before it creates the state.
 */
#include "imaging/formats/standard/jbig/jbig_decoder.h"

extern "C"
{
#include <jbig.h>
}

namespace
{

constexpr size_t kInputSize = 8192;
constexpr uint32_t kMostPlanesShown = 8;

// The bits of a grey level that a plane sets; rank 0 is the most significant plane.
constexpr uint8_t PlaneMask(uint32_t rank, uint32_t planes)
{
    // Four planes get 2 bits each, so the masks are 0xC0, 0x30, 0x0C and 0x03, and a pixel set in
    // all four becomes 0xFF. A count of 0 would divide by zero.
    const uint32_t bits = planes <= 2 ? 8 / planes : planes <= 4 ? 2 : 1;
    return static_cast<uint8_t>((0xFF00u >> bits & 0xFF) >> rank * bits);
}

void MergePlanes(const jbg_dec_state& state, size_t rowOffset, MutableByteSpan levels)
{
    const uint32_t shown = std::min<uint32_t>(state.planes, kMostPlanesShown);
    for (uint32_t rank = 0; rank < shown; ++rank)
    {
        // Ranks run against the library's plane numbers: of 10 planes, rank 0 is plane 9 and rank
        // 7 is plane 2, and the lowest two are left out.
        const uint8_t* bits = jbg_dec_getimage(&state, state.planes - 1 - static_cast<int>(rank)) + rowOffset;
        const uint8_t mask = PlaneMask(rank, shown);
        for (uint32_t x = 0; x < levels.size(); ++x)
            levels[x] |= BitAt(bits, x) ? mask : 0;
    }
}

} // namespace

// The library is compiled to call these in place of the runtime's, after whose failure it would end the process.
extern "C" void* jbig_malloc(size_t size)
{
    return LibraryHeap::Allocate(size, alignof(std::max_align_t));
}

extern "C" void* jbig_realloc(void* data, size_t size)
{
    return LibraryHeap::Reallocate(data, size, alignof(std::max_align_t));
}

extern "C" void jbig_free(void* data)
{
    LibraryHeap::Free(data);
}

ResultCode JbigDecoder::Decode(CStream& stream, RowProgress& progress)
{
    const LibraryHeap::Use use(m_heap);
    return CatchOutOfMemory(kFormatOutOfMemory, [&] {
        m_state = static_cast<jbg_dec_state*>(jbig_malloc(sizeof(jbg_dec_state)));
        jbg_dec_init(m_state);
        return Feed(stream, progress);
    });
}

ResultCode JbigDecoder::Feed(CStream& stream, RowProgress& progress)
{
    std::array<uint8_t, kInputSize> buffer;
    MutableByteSpan unread;
    for (int status = JBG_EAGAIN; status != JBG_EOK;)
    {
        if (unread.empty())
        {
            const StreamResult read = stream.ReadSome(buffer);
            RETURN_IF_FAILED(read);
            unread = MutableByteSpan(buffer).first(read.Low());
        }
        // Reached with nothing unread only when the stream ends before the picture does. After
        // JBG_EOK_INTR the loop goes on with the rest of the buffer; other answers here are errors
        // of the last call.
        if (unread.empty() || (status != JBG_EAGAIN && status != JBG_EOK_INTR))
            return kFormatCorruptFile;
        size_t used = 0;
        status = jbg_dec_in(m_state, unread.data(), unread.size(), &used);
        unread = unread.subspan(used);
        RETURN_IF_FAILED(progress.Step(static_cast<uint32_t>(used)));
    }
    return kOk;
}

ResultCode JbigDecoder::CopyTo(PageInfo& info, RowProgress& progress) const
{
    // A NEWLEN marker makes the image shorter than its header says.
    const auto imageWidth = static_cast<uint32_t>(jbg_dec_getwidth(m_state));
    const uint32_t width = std::min(imageWidth, info.Width());
    const uint32_t height = std::min(static_cast<uint32_t>(jbg_dec_getheight(m_state)), info.Height());
    // Rows are spaced by the full width of the image even if the page is narrower: 20 pixels take
    // 3 bytes, so row 2 starts at byte 6.
    const uint64_t planeRowBytes = PackedBytes(imageWidth, 1);
    return FillPageInPieces(
        info, height, LockFlags::Write, progress, [&](uint32_t y, uint32_t left, MutableByteSpan pixels) {
            // MergePlanes only adds bits, and what lies to the right of the image is not written
            // again.
            std::ranges::fill(pixels, 0);
            if (left >= width)
                return;
            const auto offset = static_cast<size_t>(y * planeRowBytes + PackedBytes(left, 1));
            if (info.format == PixelFormat::Mono)
            {
                const auto bytes = std::min<size_t>(pixels.size(), PackedBytes(width - left, 1));
                std::copy_n(jbg_dec_getimage(m_state, 0) + offset, bytes, pixels.data());
            }
            else
                MergePlanes(*m_state, offset, pixels.first(std::min<size_t>(pixels.size(), width - left)));
        });
}
