// A stream over a file. The file is opened overlapped only so that clones need no shared file pointer; every transfer
// has finished when it returns.
#pragma once

#include "foundation/streams/stream.h"
#include "foundation/system/file.h"

class CFileStream : public CStream
{
public:
    // Answers the file's size. Write access includes read access.
    StreamResult Open(const wchar_t* path, FileDisposition disposition, StreamAccess access,
                      FileShare share = FileShare::Read, FileAttributes attributes = FileAttributes::Normal);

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

    CIoEvent m_event;
};
