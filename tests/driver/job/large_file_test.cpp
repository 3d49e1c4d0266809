#include "driver/job/file/job_file_writer.h"
#include "foundation/scope_exit.h"
#include "foundation/streams/file_stream.h"
#include "tests/driver/job/job_rig.h"
#include "tests/support/import_hook.h"

namespace
{

constexpr uint32_t kBlockSize = 16 << 20;

// Of a block only the last byte is written, which leaves a file of holes. The job's file is written at its file
// pointer.
BOOL WINAPI SkipBlocks(HANDLE file, const void* bytes, DWORD count, DWORD* written, OVERLAPPED* place)
{
    const auto write = test::ImportHook<decltype(SkipBlocks)>::original;
    if (count != kBlockSize || place)
        return write(file, bytes, count, written, place);
    const LARGE_INTEGER skipped{.QuadPart = count - 1};
    DWORD one = 0;
    const BOOL done = SetFilePointerEx(file, skipped, nullptr, FILE_CURRENT) && write(file, bytes, 1, &one, nullptr);
    if (written)
        *written = done ? count : 0;
    return done;
}

} // namespace

TEST_CASE("past 4 GB sizes are clamped, offsets cut, and the patches land where they belong")
{
    const test::ImportHook disk(L"kernel32", "WriteFile", SkipBlocks);
    JobFileWriter writer;
    const ScopeExit removeFile([&] { writer.Output().Discard(); });
    REQUIRE(writer.CreateJobFile(
        {1, 0, L"", L"", SpoolerJobInfo{}, BytesOf(kDevmodeTemplate.publicPart), kDevmodeTemplate.privatePart}));

    const int64_t page = writer.Output().Position();
    const test::Bytes block(kBlockSize);
    writer.WritePageStart({}, nullptr, {});
    for (int i = 0; i < 256; ++i)
        writer.WriteRecord(JobRecordType::GradientFill, 0, ByteSpan(block));
    writer.WritePageEnd();
    const int64_t objects = writer.Output().Position();
    writer.BeginObjectsSection();
    REQUIRE(writer.Output().Flush());
    writer.EndObjectsSection();
    REQUIRE(writer.FinishJobFile());

    CFileStream file;
    REQUIRE(file.Open(writer.Output().Path().Text(), FileDisposition::OpenExisting, StreamAccess::Read) ==
            objects + 24);
    const auto wordsAt = [&](int64_t offset) {
        Words words(3);
        CHECK_OK(file.ReadAt(words.data(), 12, SeekOrigin::Begin, offset));
        return words;
    };
    CHECK(wordsAt(48) == Words{1, static_cast<int32_t>(page), static_cast<int32_t>(objects)});
    CHECK(wordsAt(page) == Words{-1, 0x50414745, 257});
    CHECK(wordsAt(objects) == Words{12, 0x4F424A53, 0});
    CHECK(wordsAt(static_cast<uint32_t>(objects)) == Words{0, 0, 0});
}
