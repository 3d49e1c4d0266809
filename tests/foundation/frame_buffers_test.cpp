#include "foundation/frame_buffers/ext_frame_buffer.h"
#include "foundation/frame_buffers/file_frame_buffer.h"
#include "foundation/frame_buffers/mem_frame_buffer.h"
#include "tests/support/allocations.h"
#include "tests/support/files.h"
#include "tests/support/import_hook.h"

#include <algorithm>
#include <random>
#include <vector>

namespace
{

constexpr int32_t kWidth = 45;
constexpr int32_t kHeight = 7;

// One byte for each bit of the picture.
using Bits = test::Bytes;

uint8_t GetBit(const uint8_t* row, uint32_t index)
{
    return row[index / 8] >> (7 - index % 8) & 1;
}

Bits BitsOf(CFrameBuffer& frame)
{
    Bits bits;
    ScopedFrameLock lock;
    for (uint32_t y = 0; y < frame.Height(); ++y)
    {
        REQUIRE_OK(lock.LockRow(frame, y, LockFlags::Read));
        for (uint32_t i = 0; i < frame.Width() * frame.BitsPerPixel(); ++i)
            bits.push_back(GetBit(lock.data, i));
    }
    return bits;
}

// Reads a random rectangle and overwrites it, in the frame buffer and in the model.
void RewriteRectangle(CFrameBuffer& frame, Bits& model, std::mt19937& random)
{
    const auto between = [&](int32_t low, int32_t high) {
        return low + static_cast<int32_t>(random() % (high - low + 1));
    };
    Rect rect{between(0, kWidth - 1), between(0, kHeight - 1)};
    rect.right = between(rect.left + 1, kWidth);
    rect.bottom = between(rect.top + 1, kHeight);
    const uint32_t depth = frame.BitsPerPixel();

    test::Bytes own = test::RandomBytes(kWidth * 3 * kHeight, random());
    FrameBufLock lock{.stride = kWidth * 3, .data = own.data()};
    REQUIRE_OK(
        frame.LockRect(rect, LockFlags::ReadWrite | (random() % 2 ? LockFlags::CallerBuffer : LockFlags::None), lock));
    bool matches = true;
    for (uint32_t y = 0; y < RectHeight(rect); ++y)
    {
        for (uint32_t i = 0; i < RectWidth(rect) * depth; ++i)
        {
            uint8_t& bit = model[((rect.top + y) * kWidth + rect.left) * depth + i];
            matches = matches && GetBit(lock.Row(y), i) == bit;
            const uint8_t flip = random() % 2;
            bit ^= flip;
            lock.Row(y)[i / 8] ^= static_cast<uint8_t>(flip << (7 - i % 8));
        }
    }
    REQUIRE(matches);
    REQUIRE_OK(frame.Unlock(lock));
}

uint32_t g_transfers = 0;
bool g_diskIsFull = false;

BOOL WINAPI CountReads(HANDLE file, void* bytes, DWORD count, DWORD* read, OVERLAPPED* place)
{
    ++g_transfers;
    return test::ImportHook<decltype(CountReads)>::original(file, bytes, count, read, place);
}

BOOL WINAPI CountWrites(HANDLE file, const void* bytes, DWORD count, DWORD* written, OVERLAPPED* place)
{
    ++g_transfers;
    if (!g_diskIsFull)
        return test::ImportHook<decltype(CountWrites)>::original(file, bytes, count, written, place);
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

// A frame buffer of 1000 rows of 32 bytes whose window holds 128 of them, and a model of its pixels.
struct WindowedFrame
{
    static constexpr uint32_t kRows = 1000;
    static constexpr uint32_t kRowBytes = 30;

    WindowedFrame()
    {
        REQUIRE_OK(frame.SetFile((folder / L"pixels").c_str(), 4096));
        REQUIRE_OK(frame.Create(10, kRows, 24, 4));
    }

    // The model changes only when the row is stored.
    ResultCode WriteRow(uint32_t y, uint8_t seed)
    {
        ScopedFrameLock row;
        RETURN_IF_FAILED(row.LockRow(frame, y, LockFlags::Write));
        for (uint32_t i = 0; i < kRowBytes; ++i)
            row.data[i] = static_cast<uint8_t>(seed + i);
        RETURN_IF_FAILED(row.Unlock());
        for (uint32_t i = 0; i < kRowBytes; ++i)
            model[y * kRowBytes + i] = static_cast<uint8_t>(seed + i);
        return kOk;
    }

    // Changes two tiles side by side in each band of ten rows; the bands do not fall on the window's rows.
    void RewriteTiles()
    {
        for (int32_t top = 0; top < static_cast<int32_t>(kRows); top += 10)
        {
            for (const int32_t left : {0, 5})
            {
                ScopedFrameLock tile;
                REQUIRE_OK(tile.LockRect(frame, {left, top, left + 5, top + 10}, LockFlags::ReadWrite));
                for (uint32_t y = 0; y < tile.rows; ++y)
                {
                    for (uint32_t i = 0; i < 15; ++i)
                        tile.Row(y)[i] = ++model[(top + y) * kRowBytes + left * 3 + i];
                }
                REQUIRE_OK(tile.Unlock());
            }
        }
    }

    test::Bytes Pixels()
    {
        test::Bytes pixels;
        ScopedFrameLock row;
        for (uint32_t y = 0; y < kRows; ++y)
        {
            REQUIRE_OK(row.LockRow(frame, y, LockFlags::Read));
            pixels.insert(pixels.end(), row.data, row.data + kRowBytes);
        }
        return pixels;
    }

    test::TempFolder folder;
    CFileFrameBuffer frame;
    test::Bytes model = test::Bytes(kRows * kRowBytes);
};

} // namespace

TEST_CASE("a file frame buffer reaches its file about once a window, whichever way its rows and tiles are walked")
{
    WindowedFrame rig;
    const test::ImportHook reads(L"kernel32", "ReadFile", CountReads);
    const test::ImportHook writes(L"kernel32", "WriteFile", CountWrites);
    g_transfers = 0;
    for (uint32_t y = WindowedFrame::kRows; y-- > 0;)
        REQUIRE_OK(rig.WriteRow(y, static_cast<uint8_t>(y)));
    CHECK(rig.Pixels() == rig.model);
    rig.RewriteTiles();
    CHECK(rig.Pixels() == rig.model);

    // Four walks over eight windows, where a transfer a row or a tile would make some 5000.
    CHECK(g_transfers <= 60);
}

TEST_CASE("while a lock points into the window, locks of rows outside it reach the file")
{
    WindowedFrame rig;
    for (uint32_t y = 0; y < WindowedFrame::kRows; ++y)
        REQUIRE_OK(rig.WriteRow(y, static_cast<uint8_t>(y)));
    ScopedFrameLock held;
    REQUIRE_OK(held.LockRow(rig.frame, 3, LockFlags::ReadWrite));
    CHECK(held.data[0] == 3);
    held.data[0] = rig.model[3 * WindowedFrame::kRowBytes] = 77;
    for (uint32_t y = 500; y < 520; ++y)
        REQUIRE_OK(rig.WriteRow(y, static_cast<uint8_t>(y * 3)));
    ScopedFrameLock other;
    REQUIRE_OK(other.LockRect(rig.frame, {0, 400, 10, 600}, LockFlags::Read));
    CHECK(test::Bytes(other.Row(110), other.Row(110) + WindowedFrame::kRowBytes) ==
          test::Bytes(&rig.model[510 * WindowedFrame::kRowBytes], &rig.model[511 * WindowedFrame::kRowBytes]));
    REQUIRE_OK(other.Unlock());
    REQUIRE_OK(held.Unlock());
    CHECK(rig.Pixels() == rig.model);
}

TEST_CASE("rows that a file frame buffer clears read as zero, also after later rows close the gaps between its writes")
{
    // Rows apart by more than a window each land in an extent of their own, so that the later ones close gaps.
    const struct
    {
        const char* name;
        uint32_t cleared;
        std::vector<uint32_t> before;
        std::vector<uint32_t> after;
    } cases[] = {
        {"a row among others", 200, {200, 205}, {190, 210, 600, 800, 950}},
        {"the last row written", 205, {200, 205}, {600, 800, 950, 990}},
    };
    for (const auto& c : cases)
    {
        INFO(c.name);
        WindowedFrame rig;
        for (const uint32_t y : c.before)
            REQUIRE_OK(rig.WriteRow(y, 9));
        REQUIRE_OK(rig.frame.ClearRows(c.cleared, c.cleared + 1));
        std::fill_n(&rig.model[c.cleared * WindowedFrame::kRowBytes], WindowedFrame::kRowBytes, 0);
        for (const uint32_t y : c.after)
            REQUIRE_OK(rig.WriteRow(y, static_cast<uint8_t>(y)));
        CHECK(rig.Pixels() == rig.model);
    }
}

TEST_CASE("a window that cannot be written back fails the lock that needs another, and keeps its pixels")
{
    WindowedFrame rig;
    for (uint32_t y = 0; y < WindowedFrame::kRows; ++y)
        REQUIRE_OK(rig.WriteRow(y, static_cast<uint8_t>(y)));
    {
        const test::ImportHook writes(L"kernel32", "WriteFile", CountWrites);
        g_diskIsFull = true;
        REQUIRE_OK(rig.WriteRow(999, 7));
        CHECK(rig.WriteRow(0, 8) == SystemResult(ERROR_DISK_FULL));
        ResultCode result = kOk;
        FrameBufLock lock;
        CHECK(rig.frame.LockRow(10, LockFlags::Read, lock, &result) == nullptr);
        CHECK(result == SystemResult(ERROR_DISK_FULL));
        g_diskIsFull = false;
    }
    CHECK(rig.Pixels() == rig.model);
}

TEST_CASE("memory and file frame buffers change exactly the pixels of a rectangle, and copy into each other")
{
    const test::TempFolder folder;
    {
        CMemFrameBuffer memory;
        CFileFrameBuffer file;
        REQUIRE_OK(file.SetFile((folder / L"pixels").c_str(), 300));
        CFrameBuffer* const frames[] = {&memory, &file};
        std::mt19937 random(3);
        for (const uint32_t depth : {1, 24})
        {
            for (const int kind : {0, 1})
            {
                CAPTURE(depth);
                CAPTURE(kind);
                REQUIRE_OK(frames[kind]->Create(kWidth, kHeight, depth, 4));
                Bits model(kWidth * kHeight * depth);
                for (int step = 0; step < 200; ++step)
                    RewriteRectangle(*frames[kind], model, random);
                REQUIRE_OK(frames[1 - kind]->CreateCopyOf(*frames[kind]));
                CHECK(BitsOf(*frames[1 - kind]) == model);
            }
        }
        CHECK(memory.Stride() == 136);
        CHECK(file.MaxRows() == 2);
        CHECK(file.MaxColumns(4) == 25);
        CHECK(file.TileSide() == 7);
    }
    CHECK(test::ListFolder(folder.Path()).empty());
}

TEST_CASE("locks that overlap, that are too many or that leave the image are refused")
{
    CMemFrameBuffer frame;
    FrameBufLock first, second, third;
    CHECK(frame.LockRect({0, 0, 1, 1}, LockFlags::Read, first) == kFrameInvalidArgument);
    CHECK(frame.Create(0x40000000, 4, 32, 4) == kFrameOutOfMemory);
    CHECK(frame.Create(0x10000, 0x10000, 8, 4) == kFrameOutOfMemory);

    REQUIRE_OK(frame.Create(30, 20, 1, 4));
    for (const Rect& rect : {Rect{-1, 0, 5, 5}, Rect{0, 0, 31, 5}, Rect{0, 19, 5, 21}, Rect{5, 0, 4, 5}})
        CHECK(frame.LockRect(rect, LockFlags::Read, first) == kFrameInvalidArgument);
    REQUIRE_OK(frame.LockRect({0, 0, 10, 10}, LockFlags::Read, first));
    CHECK(frame.LockRect({5, 5, 15, 15}, LockFlags::Read, second) == kFrameRectanglesIntersect);
    ResultCode result = kOk;
    CHECK(frame.LockRow(4, LockFlags::Read, second, &result) == nullptr);
    CHECK(result == kFrameRectanglesIntersect);
    REQUIRE_OK(frame.LockRect({10, 0, 20, 10}, LockFlags::Read, second));
    CHECK(frame.LockRect({0, 10, 5, 15}, LockFlags::Read, third) == kFrameTooManyRectangles);
    CHECK(frame.Unlock({.slot = 2}) == kFrameInvalidArgument);
}

TEST_CASE("a frame buffer has no bands before Create, and Release frees the buffers of open locks")
{
    const test::TempFolder folder;
    CFileFrameBuffer file;
    REQUIRE_OK(file.SetFile((folder / L"pixels").c_str(), 65536));
    CHECK(file.MaxRows() == 0);
    CHECK(file.MaxColumns() == 0);
    CHECK(file.TileSide() == 0);
    REQUIRE_OK(file.Create(1000, 40, 24, 4));
    CHECK(file.MaxRows() == 21);

    CMemFrameBuffer memory;
    REQUIRE_OK(memory.Create(20, 2, 1, 4));
    FrameBufLock first, second;
    {
        const test::LeakCheck leaks;
        REQUIRE_OK(memory.LockRect({3, 0, 12, 2}, LockFlags::ReadWrite, first));
        REQUIRE_OK(file.LockRect({0, 0, 1000, 21}, LockFlags::ReadWrite, second));
        memory.Release();
        file.Release();
        CHECK(file.MaxRows() == 0);
    }
    REQUIRE_OK(memory.Create(20, 2, 1, 4));
    REQUIRE_OK(memory.LockRect({0, 0, 10, 2}, LockFlags::ReadWrite, first));
    REQUIRE_OK(memory.LockRect({10, 0, 20, 2}, LockFlags::ReadWrite, second));
}

TEST_CASE("caller memory may be bottom-up, and is never shifted")
{
    test::Bytes memory{0x12, 0x34, 0x56, 0x78};
    CExtFrameBuffer frame;
    REQUIRE_OK(frame.Attach(16, 2, 1, -2, &memory[2]));
    FrameBufLock lock;
    REQUIRE_OK(frame.LockRect({11, 1, 16, 2}, LockFlags::Read, lock));
    CHECK(lock.data == &memory[1]);
    REQUIRE_OK(frame.Unlock(lock));

    test::Bytes ones(2, 0xFF);
    lock = {.stride = 1, .data = ones.data()};
    REQUIRE_OK(frame.LockRect({0, 0, 3, 2}, LockFlags::Write | LockFlags::CallerBuffer, lock));
    REQUIRE_OK(frame.Unlock(lock));
    CHECK(memory == test::Bytes{0xF2, 0x34, 0xF6, 0x78});
}

TEST_CASE("the blank pixels of a file frame buffer can be opaque, and rows cleared later become so too")
{
    const test::TempFolder folder;
    CFileFrameBuffer frame;
    REQUIRE_OK(frame.SetFile((folder / L"pixels").c_str(), 4096));
    REQUIRE_OK(frame.Create(3, 2000, 16, 4)); // rows of three 2-byte pixels and two bytes of padding
    const auto rowOf = [&](uint32_t y) {
        ScopedFrameLock row;
        REQUIRE_OK(row.LockRow(frame, y, LockFlags::Read));
        return test::Bytes(row.data, row.data + frame.RowBytes());
    };
    const auto write = [&](uint32_t y, const test::Bytes& pixels) {
        ScopedFrameLock row;
        REQUIRE_OK(row.LockRow(frame, y, LockFlags::Write));
        std::copy(pixels.begin(), pixels.end(), row.data);
        REQUIRE_OK(row.Unlock());
    };
    const test::Bytes data{1, 2, 3, 4, 5, 6};
    const test::Bytes opaque{0, 255, 0, 255, 0, 255};
    write(10, data);
    write(1500, data);
    write(1900, test::Bytes(6, 0)); // zeros at the end of what is written count as never written

    CHECK(frame.SetBlank({2, 255}));
    CHECK(frame.Blank().alpha == 255);
    for (const uint32_t y : {0u, 11u, 1499u, 1900u, 1999u})
        CHECK(rowOf(y) == opaque);
    CHECK(rowOf(10) == data);
    CHECK(rowOf(1500) == data);

    // One at the written end is forgotten, one before it is written.
    REQUIRE_OK(frame.ClearRows(1500, 1501));
    REQUIRE_OK(frame.ClearRows(10, 11));
    CHECK(rowOf(1500) == opaque);
    CHECK(rowOf(10) == opaque);

    CMemFrameBuffer memory;
    REQUIRE_OK(memory.Create(3, 2, 16, 4));
    CHECK_FALSE(memory.SetBlank({2, 255}));
    frame.Release();
    CHECK(frame.Blank().IsZero());
}
