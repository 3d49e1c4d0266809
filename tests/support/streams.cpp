/*
 * Builds memory streams with given contents and reads them back whole, and makes transfers fail at
 * a chosen point. FailingStream charges each read or write to its budget before passing it on to
 * CMemStream.
 */
#include "tests/support/streams.h"

#include <algorithm>

namespace test
{

namespace
{

// The bytes are copied straight into the stream's memory, so this copy is not charged to a
// FailingStream's budget.
void Fill(CMemStream& stream, ByteSpan contents)
{
    REQUIRE_OK(stream.Create(static_cast<uint32_t>(contents.size())));
    std::ranges::copy(contents, stream.GetData());
}

} // namespace

Owned<CMemStream> MakeStream(ByteSpan contents)
{
    Owned<CMemStream> stream = MakeOwned<CMemStream>();
    REQUIRE(stream != nullptr);
    Fill(*stream, contents);
    return stream;
}

Bytes ContentsOf(CStream& stream)
{
    Bytes contents(static_cast<size_t>(stream.GetSize()));
    REQUIRE_OK(stream.ReadAt(contents.data(), static_cast<uint32_t>(contents.size()), SeekOrigin::Begin, 0));
    return contents;
}

FailingStream::FailingStream(int64_t budget, ByteSpan contents) : m_budget(budget)
{
    Fill(*this, contents);
}

// A transfer that exceeds the budget is refused whole, and the failure lasts. With a budget of 10,
// a transfer of 6 passes and leaves 4; another 6 fails, and so does a single byte after it.
bool FailingStream::Spend(int64_t count)
{
    m_failed = m_failed || count > m_budget;
    m_budget -= count;
    return !m_failed;
}

StreamResult FailingStream::Read(void* buffer, uint32_t count)
{
    // A read that is refused here returns its own error and costs no budget.
    RETURN_IF_FAILED(CheckRead(count));
    return Spend(count) ? CMemStream::Read(buffer, count) : kIoReadFault;
}

StreamResult FailingStream::Write(const void* buffer, uint32_t count)
{
    return Spend(count) ? CMemStream::Write(buffer, count) : kIoWriteFault;
}

StreamResult FailingStream::WriteFrom(CStream& source, SeekOrigin origin, int64_t offset, int64_t count)
{
    return Spend(count) ? CMemStream::WriteFrom(source, origin, offset, count) : kIoWriteFault;
}

} // namespace test
