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

bool BelongsInMemory(const StorageSettings& settings, uint64_t bytes)
{
    switch (settings.mode)
    {
    case StorageMode::PreferFile:
        return bytes < StorageSettings::kLeastBytes;
    case StorageMode::PreferMemory:
        return bytes <= StorageSettings::kMostMemoryBytes;
    default:
        return bytes <= settings.memoryLimit;
    }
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
                              uint32_t alignment, Owned<CFrameBuffer>& frame)
{
    if (width == 0 || height == 0 || bitsPerPixel == 0)
        return kImgInternalError;
    const std::optional<uint64_t> bytes = BytesHeld(width, height, bitsPerPixel, alignment);
    if (!bytes || *bytes > kMostBytes || std::max(width, height) > INT32_MAX)
        return kImgTooLarge;

    Owned<CFrameBuffer> made;
    if (BelongsInMemory(settings, *bytes))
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
    uint64_t budget = settings.memoryLimit;
    if (settings.mode == StorageMode::PreferFile)
        budget = StorageSettings::kLeastBytes;
    else if (settings.mode == StorageMode::PreferMemory)
        budget = StorageSettings::kMostMemoryBytes;
    const uint64_t pixels =
        frame.IsWindowed() ? settings.windowBytes : uint64_t{Distance(0, frame.Stride())} * frame.Height();
    return budget - std::min(budget, pixels);
}
