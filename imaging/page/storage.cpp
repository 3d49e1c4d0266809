#include "imaging/page/storage.h"

#include "foundation/checked.h"
#include "foundation/frame_buffers/file_frame_buffer.h"
#include "foundation/frame_buffers/mem_frame_buffer.h"
#include "imaging/colour.h"
#include "imaging/results.h"

namespace
{

// A few bytes of header can claim terabytes, which would fill the user's disk or be worked on for hours.
constexpr uint64_t kMostBytes = UINT32_MAX;

// Above this depth a page has no palette.
constexpr uint32_t kMostIndexedBits = 8;

// What the page takes in memory: its rows with their padding, and the palette that an indexed page fills.
std::optional<uint64_t> BytesHeld(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t alignment)
{
    const uint64_t stride = RoundUp(PackedBytes(width, bitsPerPixel), std::max(alignment, 1U));
    const uint64_t palette = bitsPerPixel <= kMostIndexedBits ? sizeof(Palette) : 0;
    const auto rows = CheckedProduct<uint64_t>(stride, height);
    return rows ? CheckedSum<uint64_t>(*rows, palette) : std::nullopt;
}

// What Automatic mode keeps in memory, and the other modes in place of it.
uint64_t MemoryBudget(const StorageSettings& settings)
{
    switch (settings.mode)
    {
    case StorageMode::PreferFile:
        return StorageSettings::kLeastBytes;
    case StorageMode::PreferMemory:
        return StorageSettings::kMostMemoryBytes;
    default:
        return settings.memoryLimit;
    }
}

bool BelongsInMemory(const StorageSettings& settings, uint64_t bytes)
{
    const uint64_t budget = MemoryBudget(settings);
    return settings.mode == StorageMode::PreferFile ? bytes < budget : bytes <= budget;
}

// A decoder goes through its own buffers again and again, and writes the page once, in order: when both do not fit,
// the page goes to a file so that the buffers may stay in memory. Buffers too large for that go to a file whatever
// the page does.
bool LeavesRoomForDecoder(const StorageSettings& settings, uint64_t bytes, uint64_t decoderBytes)
{
    const uint64_t budget = MemoryBudget(settings);
    const uint64_t besideWindow = budget - std::min<uint64_t>(budget, settings.windowBytes);
    return decoderBytes <= budget - std::min(budget, bytes) || decoderBytes > besideWindow;
}

ResultCode MakeFileFrame(const StorageSettings& settings, Owned<CFrameBuffer>& frame)
{
    // The folder is empty only when there was no memory to copy it.
    Owned<CFileFrameBuffer> file = MakeOwned<CFileFrameBuffer>();
    if (!file || settings.tempFolder.IsEmpty())
        return kImgOutOfMemory;

    CStrBufW path;
    RETURN_IF_FAILED(CreateUniqueFile(settings.tempFolder.Text(), L"iql", path));
    const ResultCode result = file->SetFile(path.Text(), settings.windowBytes);
    if (Failed(result))
        RemoveFile(path.Text());
    frame = std::move(file);
    return result;
}

} // namespace

ResultCode CreatePixelStorage(const StorageSettings& settings, uint32_t width, uint32_t height, uint32_t bitsPerPixel,
                              uint32_t alignment, Owned<CFrameBuffer>& frame, uint64_t decoderBytes)
{
    if (width == 0 || height == 0 || bitsPerPixel == 0)
        return kImgInternalError;
    const std::optional<uint64_t> bytes = BytesHeld(width, height, bitsPerPixel, alignment);
    if (!bytes || *bytes > kMostBytes || std::max(width, height) > INT32_MAX)
        return kImgTooLarge;

    Owned<CFrameBuffer> made;
    if (BelongsInMemory(settings, *bytes) && LeavesRoomForDecoder(settings, *bytes, decoderBytes))
        made = MakeOwned<CMemFrameBuffer>();
    if (!made || Failed(made->Create(width, height, bitsPerPixel, alignment)))
    {
        RETURN_IF_FAILED(MakeFileFrame(settings, made));
        RETURN_IF_FAILED(made->Create(width, height, bitsPerPixel, alignment));
    }
    frame = std::move(made);
    return kOk;
}

uint64_t DecoderMemoryLeft(const StorageSettings& settings, const CFrameBuffer& frame)
{
    const uint64_t budget = MemoryBudget(settings);
    const uint64_t pixels =
        frame.IsWindowed() ? settings.windowBytes : uint64_t{Distance(0, frame.Stride())} * frame.Height();
    return budget - std::min(budget, pixels);
}
