/*
 * Holds streams over files, mapped files and memory to the behaviour of a plain byte vector.
 * Script plays the same pseudo-random operations on a stream, on one clone of it and on a vector,
 * checking sizes and positions as it goes and the whole contents at the end. The other cases pin
 * down what random play leaves out: result codes, growth, views of memory, failing copies and
 * temporary files. The number of system reads is taken by an import hook that counts into g_reads,
 * which has to be reset before the reads that matter.
 */
#include "foundation/streams/buffer_stream.h"
#include "foundation/streams/file_stream.h"
#include "foundation/streams/mapped_file_stream.h"
#include "foundation/windows/win32.h"
#include "tests/support/allocations.h"
#include "tests/support/files.h"
#include "tests/support/import_hook.h"
#include "tests/support/streams.h"

#include <random>

namespace
{

// Plays random operations on a stream and its clones, and the same on a plain vector.
class Script
{
public:
    // Members are initialised in the order of their declaration, so m_clone has to stay above
    // m_streams, which copies its pointer. The stream is only borrowed and must outlive the
    // script.
    explicit Script(CStream& stream) : m_clone(stream.Clone()), m_streams{&stream, m_clone.get()} {}

    // The stream has to be empty at the start, as the model is. Returns the model, so that the
    // caller can compare it with what is left in the store.
    test::Bytes Play()
    {
        for (int step = 0; step < 400; ++step)
        {
            CAPTURE(step);
            CStream& stream = *m_streams[Below(2)];
            if (stream.GetPosition() > Size())
                CHECK(stream.Write("x", 1).Code() == kIoInvalidSeekPosition); // the other has shrunk the store
            // The remainder lies between 0 and Size(), so the seek lands inside the store or on
            // one of its edges, and the plus one avoids a division by zero while it is empty. The
            // offset becomes 64-bit before it is negated, or it would wrap as an unsigned number.
            // A position behind the end always forces the seek, because PlayStep relies on
            // position <= Size().
            if (stream.GetPosition() > Size() || Below(2))
                REQUIRE_OK(stream.Seek(SeekOrigin::End, -int64_t{Below(Below(2) ? 100 : UINT32_MAX) % (Size() + 1)}));
            PlayStep(stream, Below(Below(2) ? 100 : 200000));
            REQUIRE(stream.GetSize() == Size());
        }
        // Only the clone is compared, although the steps were shared out between both streams:
        // this holds only if they work on one store.
        CHECK(m_clone->CompareRange(Size(), 0, test::MakeStream(m_model).get(), 0));
        return m_model;
    }

private:
    // The limit must not be 0.
    uint32_t Below(uint32_t limit) { return m_random() % limit; }
    uint32_t Size() const { return static_cast<uint32_t>(m_model.size()); }

    // Needs a position no greater than Size(). SetSize, Trim and a refused read return early;
    // writes and successful reads go on to the common end, where the model takes the bytes over.
    // After a read these are the bytes it already has.
    void PlayStep(CStream& stream, uint32_t count)
    {
        const auto position = static_cast<uint32_t>(stream.GetPosition());
        // The start is at most 998 and count at most 199999, so the end stays within the 201000
        // bytes of noise. A count of 1500 takes the bytes from 501 up to 2001.
        test::Bytes bytes(m_noise.begin() + count % 999, m_noise.begin() + count % 999 + count);
        switch (Below(8))
        {
        case 0:
            // The vector fills what it gains with zeros, so a stream that grows must show zeros
            // there as well.
            REQUIRE_OK(stream.SetSize(count * 3));
            return m_model.resize(count * 3);
        case 1:
            // Nothing changes in the model, so Play's size check right after this step would
            // notice bytes cut off by mistake.
            REQUIRE_OK(stream.Trim());
            return;
        case 2:
            // The origin and offset apply to the source. It holds exactly count bytes, so going
            // count back from its end is its start.
            REQUIRE(stream.WriteFrom(*test::MakeStream(bytes), SeekOrigin::End, -int64_t{count}, count).Value() ==
                    count);
            break;
        case 3:
        case 4:
            REQUIRE(stream.WriteBytes(bytes).Value() == count);
            break;
        default:
            // A read past the end is refused as a whole. With 100 bytes, position 90 and a count
            // of 20, the result carries the 10 that are left and the position stays at 90.
            if (count > Size() - position)
            {
                REQUIRE(stream.ReadBytes(bytes) == StreamResult(kIoTooLargeRequest, Size() - position));
                REQUIRE(stream.GetPosition() == position);
                return;
            }
            REQUIRE(stream.ReadBytes(bytes).Value() == count);
            REQUIRE(std::equal(bytes.begin(), bytes.end(), m_model.begin() + position));
        }
        // A write may overlap the end: size 10, position 8 and count 5 make 13. One that ends
        // inside leaves the size alone.
        m_model.resize(std::max(Size(), position + count));
        std::ranges::copy(bytes, m_model.begin() + position);
        REQUIRE(stream.GetPosition() == position + count);
    }

    // A constant seed gives each Script the same sequence of draws, so a failing step number can
    // be reached again.
    std::mt19937 m_random{7};
    test::Bytes m_noise = test::RandomBytes(201000, 1);
    test::Bytes m_model;
    Owned<CStream> m_clone;
    CStream* m_streams[2];
};

// Global because the hook is a plain function, with no object to carry the count.
uint32_t g_reads = 0;

BOOL WINAPI CountReads(HANDLE file, void* bytes, DWORD count, DWORD* read, OVERLAPPED* place)
{
    ++g_reads;
    return test::ImportHook<decltype(CountReads)>::original(file, bytes, count, read, place);
}

} // namespace

TEST_CASE("a file read in rows, forwards or backwards, is read from the system in pieces of 64 KB")
{
    const test::TempFolder folder;
    const std::wstring path = folder / L"data";
    const test::Bytes contents = test::RandomBytes(1 << 20, 5);
    test::WriteWholeFile(path, contents);
    CFileStream stream;
    REQUIRE_OK(stream.Open(path.c_str(), FileDisposition::OpenExisting, StreamAccess::Read));

    // Installed after Open, so that only the reads below pass through it.
    const test::ImportHook reads(L"kernel32", "ReadFile", CountReads);
    g_reads = 0;
    constexpr uint32_t kRow = 18;
    test::Bytes row(kRow);
    bool matches = true;
    // 65536 is no multiple of 18, so some rows straddle two pieces.
    for (uint32_t start = 0; start + kRow <= contents.size(); start += kRow)
    {
        REQUIRE_OK(stream.ReadBytes(row));
        matches = matches && std::equal(row.begin(), row.end(), contents.begin() + start);
    }
    // Takes every fourth row from the end, 72 bytes further back each time. The index is signed
    // because it has to fall below 0 to end the loop.
    for (int64_t start = contents.size() - kRow; start >= 0; start -= 4 * kRow)
    {
        REQUIRE_OK(stream.ReadAt(row.data(), kRow, SeekOrigin::Begin, start));
        matches = matches && std::equal(row.begin(), row.end(), contents.begin() + start);
    }
    CHECK(matches);
    // 1 MB is 16 pieces of 64 KB: one read for each on the way forwards and at most two on the way
    // back, 48 in all.
    CHECK(g_reads <= 16 + 16 * 2);
    // ReadAt has not moved the position. The forward loop left it at 58254 * 18 = 1048572, so 4 of
    // the 1048576 bytes remain.
    CHECK(stream.ReadBytes(row) == StreamResult(kIoTooLargeRequest, contents.size() % kRow));
}

TEST_CASE_TEMPLATE("a stream over a file behaves as a byte vector", Stream, CFileStream, CMappedFileStream)
{
    const test::TempFolder folder;
    const std::wstring path = folder / L"data";
    Stream stream;
    CHECK(stream.Read(nullptr, 0).Code() == kIoNotInitialised);
    CHECK(stream.Open(path.c_str(), FileDisposition::OpenExisting, StreamAccess::Read) ==
          StreamResult(SystemResult(ERROR_FILE_NOT_FOUND), kIoFailedToInitialise));

    REQUIRE_OK(stream.Open(path.c_str(), FileDisposition::CreateNew, StreamAccess::Write));
    const test::Bytes expected = Script(stream).Play();
    const Owned<CStream> clone = stream.Clone();
    CHECK(test::ContentsOf(*clone) == expected);
    // Closing the stream closes the store under its clones too. The file is then read from the
    // disk, where it must hold the model's bytes and nothing behind them.
    CHECK(stream.Close());
    CHECK(clone->Read(nullptr, 0).Code() == kIoNotInitialised);
    CHECK(test::ReadWholeFile(path) == expected);

    REQUIRE_OK(stream.Open(path.c_str(), FileDisposition::OpenExisting, StreamAccess::Read));
    CHECK(stream.Write("x", 1).Code() == kIoInvalidAccessMode);
    CHECK(stream.Seek(SeekOrigin{3}, 0).Code() == kIoInvalidSeekMode);
    // Added to a size above 0 this exceeds an int64_t; it must be refused, not wrap round to a
    // negative place.
    CHECK(stream.Seek(SeekOrigin::End, INT64_MAX).Code() == kIoInvalidSeekPosition);
}

TEST_CASE("a memory stream behaves as a byte vector")
{
    // The temporary stream lives until the end of the whole statement, and so outlives the script
    // that borrows it.
    Script(*test::MakeStream()).Play();
}

TEST_CASE("a memory stream grows by its mode, and refuses sizes that are none")
{
    CMemStream stream;
    REQUIRE_OK(stream.Create(0, 0));
    // In this mode capacity goes up in steps of 4096: 5000 bytes need two of them, 9000 need
    // three, and size 0 still has one.
    for (const auto& [size, capacity] : {std::pair{0, 4096}, {5000, 8192}, {9000, 12288}})
        CHECK((Succeeded(stream.SetSize(size)) && stream.GetCapacity() == capacity));
    REQUIRE_OK(stream.Create(100, 64));
    // 100 rounded up to a multiple of 64.
    CHECK(stream.GetCapacity() == 128);
    CHECK(stream.SetSize(-1).Code() == kIoInvalidArgument);
    // Cut to 32 bits this size would be 16 and would seem to succeed.
    CHECK(stream.SetSize(0x100000010).Code() == kIoOutOfMemory);
    CHECK(stream.Create(0x80000000) == StreamResult(kIoOutOfMemory, 0x7FFFFFFF));
    REQUIRE_OK(stream.Create());
    CHECK(stream.Trim().Value() == 4);
}

TEST_CASE("a buffer stream keeps to its size and its access")
{
    test::Bytes memory{1, 2, 3, 4};
    CBufferStream stream;
    REQUIRE_OK(stream.Attach(memory.data(), 4, StreamAccess::Write));
    CHECK(stream.Read(nullptr, 0).Code() == kIoInvalidAccessMode);
    // Takes two bytes from offset 1 of the source, so memory becomes 8, 9, 3, 4 and the position
    // 2. The three bytes of the next write do not fit into the two left, and none of them is
    // written.
    CHECK_OK(stream.WriteFrom(*test::MakeStream(test::Bytes{7, 8, 9}), SeekOrigin::Begin, 1, 2));
    CHECK(stream.Write("abc", 3) == StreamResult(kIoTooLargeRequest, 2));
    CHECK(stream.SetSize(2).Code() == kIoUnsupportedOperation);

    REQUIRE_OK(stream.AttachForReading(memory));
    test::Bytes read(6);
    // Unlike ReadBytes, ReadSome is content with less than was asked for: 4 of 6, with the last
    // two bytes left as they were.
    CHECK(stream.Clone()->ReadSome(read).Value() == 4);
    CHECK(read == test::Bytes{8, 9, 3, 4, 0, 0});
}

TEST_CASE("only streams whose bytes lie in memory, readable, offer a view of them")
{
    test::Bytes memory{1, 2, 3, 4};
    CBufferStream buffer;
    CHECK(!buffer.ContiguousBytes());
    REQUIRE_OK(buffer.Attach(memory.data(), 4, StreamAccess::Write));
    CHECK(!buffer.ContiguousBytes());
    REQUIRE_OK(buffer.AttachForReading(memory));
    // The view is the attached memory itself, not a copy.
    CHECK(buffer.ContiguousBytes()->data() == memory.data());
    CHECK(buffer.ContiguousBytes()->size() == memory.size());

    const Owned<CMemStream> grown = test::MakeStream(memory);
    CHECK(test::Bytes(grown->ContiguousBytes()->begin(), grown->ContiguousBytes()->end()) == memory);
    grown->Close();
    CHECK(!grown->ContiguousBytes());

    const test::TempFolder folder;
    const std::wstring path = folder / L"data";
    CFileStream file;
    REQUIRE_OK(file.Open(path.c_str(), FileDisposition::CreateNew, StreamAccess::Write));
    REQUIRE_OK(file.WriteBytes(memory));
    CHECK(!file.ContiguousBytes());
    CMappedFileStream mapped;
    REQUIRE_OK(mapped.CreateTemp(L"tst", folder.Path().c_str()));
    CHECK(!mapped.ContiguousBytes());
}

TEST_CASE("comparing ranges leaves both positions where they were, whatever the answer")
{
    const test::TempFolder folder;
    const test::Bytes data = test::RandomBytes(10000, 3);
    CFileStream file;
    REQUIRE_OK(file.Open((folder / L"data").c_str(), FileDisposition::CreateNew, StreamAccess::Write));
    REQUIRE_OK(file.WriteBytes(data));
    REQUIRE_OK(file.SeekTo(7));
    const Owned<CStream> clone = file.Clone();
    REQUIRE_OK(clone->SeekTo(9000));
    test::Bytes changed = data;
    // Only the last byte differs, so the first 9999 bytes compare equal and all 10000 do not.
    changed[9999] ^= 1;
    const Owned<CStream> memory = test::MakeStream(changed);
    REQUIRE_OK(memory->SeekTo(3));

    CHECK(file.CompareRange(5000, 100, clone.get(), 100));
    // The count comes first, then the offset in this stream and the one in the other. An empty
    // range right at the end is valid and equal; a range that runs past the end, such as 100 bytes
    // from 9950, is unequal.
    CHECK(file.CompareRange(0, 10000, memory.get(), 10000));
    CHECK(file.CompareRange(9999, 0, memory.get(), 0));
    CHECK_FALSE(file.CompareRange(10000, 0, memory.get(), 0));
    CHECK_FALSE(file.CompareRange(100, 9950, clone.get(), 0));
    CHECK_FALSE(file.CompareRange(1, 0, memory.get(), 10001));
    CHECK_FALSE(file.CompareRange(1, 0, nullptr, 0));
    CHECK(file.GetPosition() == 7);
    CHECK(clone->GetPosition() == 9000);
    CHECK(memory->GetPosition() == 3);
}

TEST_CASE("a copy that fails leaves the stream no longer, and none of its bytes to reappear")
{
    CTempFileStream mapped;
    REQUIRE_OK(mapped.CreateTemp(L"tst"));
    const Owned<CStream> memory = test::MakeStream();
    for (CStream* stream : {static_cast<CStream*>(&mapped), memory.get()})
    {
        test::FailingStream source(5000, test::RandomBytes(10000, 2));
        CHECK(stream->WriteFrom(source, SeekOrigin::Begin, 0, 10000).Code() == kIoReadFault);
        // None of the three is negative, so a sum of 0 means that each is 0: the source is back at
        // its start as well.
        CHECK(stream->GetSize() + stream->GetPosition() + source.GetPosition() == 0);
        // Growing again uncovers the place where the first bytes of the failed copy may have
        // landed. They must read as zeros.
        REQUIRE_OK(stream->SetSize(10000));
        CHECK(test::ContentsOf(*stream) == test::Bytes(10000));
    }
}

TEST_CASE("a fault while copying through a view is a result")
{
    const test::NoAccessPage noAccess;
    void* const page = noAccess.Address();
    CTempFileStream stream;
    REQUIRE_OK(stream.CreateTemp(L"tst"));
    CHECK(stream.Write(page, 100).Code() == kIoWriteFault);
    CHECK(stream.GetSize() == 0);
    // The read needs bytes to copy, or it would never touch the page.
    REQUIRE_OK(stream.SetSize(100));
    CHECK(stream.Read(page, 100).Code() == kIoReadFault);
    CHECK(stream.GetPosition() == 0);
}

TEST_CASE("a temporary stream leaves no file behind, whatever fails")
{
    const test::TempFolder folder;
    // Repeats the body with a different allocation failing, so that each way out of CreateTemp is
    // taken.
    test::ForEachFailingAllocation([&] {
        {
            // The inner scope destroys the stream, and with it the file, before the folder is
            // listed.
            CTempFileStream stream;
            CStrBufW path;
            const bool created = Succeeded(stream.CreateTemp(L"a", folder.Path().c_str(), &path));
            CHECK(created != test::FailingAllocation::HasFailed());
            // The path is handed out exactly when the file was created.
            CHECK(created == path.View().starts_with(folder / L"aci"));
        }
        CHECK(test::ListFolder(folder.Path()).empty());
    });
    CHECK_OK(TestTempFolder(folder.Path().c_str()));
    CHECK(Failed(TestTempFolder((folder / L"missing").c_str())));
}
