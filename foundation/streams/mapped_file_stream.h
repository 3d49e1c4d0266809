// A stream over a file through a sliding view of two allocation granules, so that a small transfer is a plain copy.
// The file grows in granules while it is written and is cut to the data when it is closed.
#pragma once

#include "foundation/streams/stream.h"
#include "foundation/system/file.h"

class CMappedFileStream : public CStream
{
public:
    // Answers the file's size. Write access includes read access. An empty file cannot be opened read-only.
    StreamResult Open(const wchar_t* path, FileDisposition disposition, StreamAccess access,
                      FileShare share = FileShare::Read, FileAttributes attributes = FileAttributes::Normal);

    // Opens a new file that disappears when the stream is closed. No folder means the system's temporary folder.
    StreamResult CreateTemp(const wchar_t* prefix, const wchar_t* folder = nullptr, CStrBufW* outPath = nullptr);

    ~CMappedFileStream() override;

    StreamKind GetKind() const override { return StreamKind::MappedFile; }
    StreamResult Read(void* buffer, uint32_t count) override;
    StreamResult Write(const void* buffer, uint32_t count) override;
    StreamResult WriteFrom(CStream& source, SeekOrigin origin, int64_t offset, int64_t count) override;
    StreamResult SetSize(int64_t size) override;
    StreamResult Trim() override;
    void Flush() override { m_view.Unmap(); }
    bool Close() override;
    Owned<CStream> Clone(StreamResult* result = nullptr) override;

private:
    struct Store;

    Store& GetStore() const;
    void JoinStore();
    bool ViewHolds(uint32_t count) const;
    uint8_t* ViewAtPosition() const { return m_view.Data() + (m_position - m_view.Offset()); }
    StreamResult MapPosition();
    StreamResult Remap(int64_t extent);
    StreamResult Reserve(int64_t needed);
    StreamResult ClearStaleBytes(int64_t end);
    void RollBack(int64_t position, int64_t size, int64_t touchedEnd);

    template <typename Transfer>
    StreamResult ForEachPiece(int64_t count, Transfer transfer);

    CMappedView m_view;
    CMappedFileStream* m_nextOnStore = nullptr;
};

// A mapped stream that is meant to be opened with CreateTemp.
class CTempFileStream : public CMappedFileStream
{
};
