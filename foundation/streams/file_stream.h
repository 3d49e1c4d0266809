// A stream over a file. The file is opened overlapped only so that clones need no shared file pointer; every transfer
// has finished when it returns. Small reads of a file opened only for reading are served from a buffer that reads
// ahead, so that a reader that takes a row or a field at a time makes no call to the system for each.
#pragma once

#include "foundation/streams/stream.h"
#include "foundation/system/file.h"

class CFileStream : public CStream
{
public:
    // Answers the file's size. Write access includes read access.
    StreamResult Open(const wchar_t* path, FileDisposition disposition, StreamAccess access,
                      FileShare share = FileShare::Read, FileAttributes attributes = FileAttributes::Normal);

    // A new file of a unique name that starts with `prefix`, in `folder` (the system's where null), for reading and
    // writing. It is deleted on close, so that it goes with the process also when that is killed.
    StreamResult CreateTemp(const wchar_t* prefix, const wchar_t* folder);

    StreamKind GetKind() const override { return StreamKind::File; }
    StreamResult Read(void* buffer, uint32_t count) override;
    StreamResult Write(const void* buffer, uint32_t count) override;
    StreamResult WriteFrom(CStream& source, SeekOrigin origin, int64_t offset, int64_t count) override;
    StreamResult SetSize(int64_t size) override;
    bool Close() override;
    Owned<CStream> Clone(StreamResult* result = nullptr) override;

private:
    struct Store;

    CFile& File() const;
    StreamResult Advance(StreamResult transfer, uint32_t count);
    bool ReadsAhead(uint32_t count) const;
    StreamResult ReadAhead(uint8_t* buffer, uint32_t count);

    CIoEvent m_event;
    CMemBlock m_ahead; // the file's bytes from m_aheadStart
    int64_t m_aheadStart = 0;
    uint32_t m_aheadBytes = 0;
};
