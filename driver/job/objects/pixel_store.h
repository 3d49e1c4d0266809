// The packed pixels of a job's bitmap. Large ones wait in a temporary file, so that a long job does not fill the
// address space of the printing application.
#pragma once

#include "driver/job/objects/caller_bitmap.h"
#include "driver/job/objects/object_body.h"
#include "foundation/streams/mapped_file_stream.h"

class PixelStore
{
public:
    PixelStore() = default;

    // Throws std::bad_alloc when neither a file nor memory can take the pixels.
    explicit PixelStore(const CallerBitmap& bitmap);

    // `rows` are as many bytes as the store holds.
    bool Equals(const PixelRows& rows);

    // A range of the pixels: where it lies in memory, or read from the file into `buffer`. Empty when that fails.
    ByteSpan Read(uint32_t offset, uint32_t count, ByteBuffer& buffer);

private:
    ObjectBody m_memory;
    Owned<CTempFileStream> m_stream;
};
