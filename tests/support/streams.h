// Streams for tests.
#pragma once

#include "foundation/streams/mem_stream.h"
#include "tests/support/test.h"

namespace test
{

// A memory stream that holds `contents`, at position 0.
Owned<CMemStream> MakeStream(ByteSpan contents = {});

// All that a stream holds. Its position stays where it was.
Bytes ContentsOf(CStream& stream);

// A memory stream that transfers `budget` bytes, and then fails every read and write as a broken disk would.
class FailingStream : public CMemStream
{
public:
    explicit FailingStream(int64_t budget, ByteSpan contents = {});

    bool HasFailed() const { return m_failed; }

    StreamResult Read(void* buffer, uint32_t count) override;
    StreamResult Write(const void* buffer, uint32_t count) override;
    StreamResult WriteFrom(CStream& source, SeekOrigin origin, int64_t offset, int64_t count) override;

private:
    bool Spend(int64_t count);

    int64_t m_budget;
    bool m_failed = false;
};

} // namespace test
