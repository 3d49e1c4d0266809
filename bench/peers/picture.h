// What the peers' decoders share: the bytes that they read, and the picture that they fill.
#pragma once

#include "bench/worker.h"

struct Picture
{
    static constexpr uint32_t kColourBytes = 3;

    // One picture exists at a time. Each gets the memory of the last, so that only the first pays for touching it;
    // the loads clear it just before they decode, as ours clears its page.
    static inline Bytes memory;

    Picture() = default;

    Picture(PictureKind kind, uint32_t width, uint32_t height)
        : kind(kind), width(width), height(height), rowBytes(kind == PictureKind::Bilevel ? (width + 7) / 8
                                                             : kind == PictureKind::Grey  ? width
                                                                                          : width * kColourBytes)
    {
        memory.resize(Size());
        rows = memory.data();
    }

    size_t Size() const { return rowBytes * height; }
    uint8_t* Row(uint32_t y) const { return &rows[y * rowBytes]; }

    PictureKind kind = PictureKind::Colour;
    uint32_t width = 0;
    uint32_t height = 0;
    size_t rowBytes = 0;
    uint8_t* rows = nullptr;
};

struct MemoryFile
{
    size_t Read(void* target, size_t count)
    {
        count = std::min(count, bytes.size() - position);
        std::copy_n(bytes.data() + position, count, static_cast<uint8_t*>(target));
        position += count;
        return count;
    }

    Bytes bytes;
    size_t position = 0;
};

template <Picture (*decode)(MemoryFile&)>
double Load(const Request& request)
{
    MemoryFile file{LoadInput(request)};
    std::ranges::fill(Picture::memory, 0);
    Picture picture;
    const double seconds = Measure([&] { picture = decode(file); });
    SavePicture(request, picture.kind, picture.width, picture.height, {picture.rows, picture.Size()});
    return seconds;
}
