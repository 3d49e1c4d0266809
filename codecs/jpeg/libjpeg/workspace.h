// What one library object holds beside its small records: the buffers of a whole picture, which progressive and
// multi-scan datastreams need before their first row comes out. They stay in memory while the codec's budget allows,
// and otherwise live in temporary files, of which the library keeps a band of rows in memory at a time. A band of
// zeros, which is what a datastream leaves wherever its data does not reach, never goes to the file.
#pragma once

#include "codecs/jpeg/jpeg_codec.h"
#include "foundation/frame_buffers/written_extents.h"
#include "foundation/memory/containers.h"
#include "foundation/streams/file_stream.h"

namespace jpeg
{

class Workspace : public CMemObject
{
public:
    explicit Workspace(const JpegWorkspace& settings, JpegWorkCounts& counts) : m_settings(settings), m_counts(counts)
    {
    }

    // The library's budget for the whole-picture buffers of one object.
    size_t MemoryLimit() const;

    // How much of `largest` the library may take in memory within `limit`, having `held` already: all of it, or a
    // window. Throws JpegError when the buffers can neither be had in memory nor go to a file.
    size_t MemoryFor(size_t limit, size_t largest, size_t held) const;

    void NoteAllocated(size_t bytes);
    void NoteFreed(size_t bytes) { m_held -= bytes; }

    // Each store is known by the library's record of it. Failures throw JpegError.
    void OpenStore(const void* key);
    void Transfer(const void* key, void* buffer, int64_t offset, size_t count, bool writing);
    void CloseStore(const void* key);

private:
    // The file holds the bytes of its extents; everything else is zero.
    struct Store
    {
        const void* key;
        Owned<CFileStream> file;
        WrittenExtents data;
    };

    Store& StoreOf(const void* key);
    void Read(Store& store, uint8_t* buffer, uint64_t offset, size_t count);
    void Write(Store& store, const uint8_t* buffer, uint64_t offset, size_t count);
    // Counts a transfer to or from a file; throws when it failed.
    void Moved(StreamResult moved, size_t count, bool writing);

    const JpegWorkspace& m_settings;
    JpegWorkCounts& m_counts;
    size_t m_held = 0;
    Vector<Store> m_stores;
};

} // namespace jpeg
