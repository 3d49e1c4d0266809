// Where the pixels of a page live: in memory or, for large pictures, in a temporary file.
#pragma once

#include "foundation/frame_buffers/frame_buffer.h"
#include "foundation/text/str_buf.h"

enum class StorageMode : uint32_t
{
    Automatic = 0, // memory up to the limit
    PreferFile = 1,
    PreferMemory = 2,
};

struct StorageSettings
{
    static constexpr uint32_t kLeastBytes = 0x10000;
    static constexpr uint32_t kMostMemoryBytes = 0x40000000;

    CStrBufW tempFolder;              // ends in a backslash
    uint32_t windowBytes = 0x400000;  // what one lock of file-backed pixels should take
    uint32_t memoryLimit = 0x8000000; // the largest block kept in memory in Automatic mode
    StorageMode mode = StorageMode::Automatic;
};

// The pixels start as zero. A file is also tried when the memory cannot be had. `decoderBytes` are what the decoder
// that fills the page holds in memory beside it, within the same budget.
ResultCode CreatePixelStorage(const StorageSettings& settings, uint32_t width, uint32_t height, uint32_t bitsPerPixel,
                              uint32_t alignment, Owned<CFrameBuffer>& frame, uint64_t decoderBytes = 0);

// What a decoder may hold in memory for its own buffers of the whole picture while it fills `frame`, beside what the
// frame keeps there, within the budget of `settings`. A decoder that needs more keeps them in a file in the settings'
// folder, with a window of the settings' size in memory, as pages do.
uint64_t DecoderMemoryLeft(const StorageSettings& settings, const CFrameBuffer& frame);
