// The allocator and the mapped stream, each with what Windows offers for the same work.
#include "bench/worker.h"
#include "foundation/streams/mapped_file_stream.h"
#include "foundation/windows/win32.h"

#include <random>

namespace
{

// Times two kinds of work, each done in more than one way: replacing memory blocks at random
// through Churn, and filling a temporary file with small pieces through WritePieces. The ways
// share their sequence of steps and differ only in the calls handed in. Slots are stored as 16-bit
// numbers, so this count must not exceed 65,536.
constexpr size_t kLiveBlocks = 10'000;
constexpr size_t kAllocations = 1'000'000;
constexpr uint32_t kLargestBlock = 256;

constexpr uint32_t kPieceBytes = 64;
// 16 MiB, which makes 262,144 pieces of 64 bytes.
constexpr uint32_t kFileBytes = 16 << 20;

// Replaces blocks of a working set at random. Ours come zero-filled, which the heap is spared.
template <typename Allocate, typename Free>
double Churn(Allocate allocate, Free release)
{
    // The generator has its default seed, so each allocator gets the same steps. They are drawn
    // before the clock starts.
    std::minstd_rand random;
    std::vector<std::pair<uint16_t, uint16_t>> steps(kAllocations);
    for (auto& [slot, size] : steps)
    {
        slot = static_cast<uint16_t>(random() % kLiveBlocks);
        size = static_cast<uint16_t>(random() % kLargestBlock + 1);
    }
    // The slots start as null and the first step on a slot releases that null, so the release
    // handed in must accept it.
    std::vector<void*> blocks(kLiveBlocks);
    return Measure([&] {
        for (const auto& [slot, size] : steps)
        {
            release(blocks[slot]);
            blocks[slot] = allocate(size);
            Require(blocks[slot], "memory ran out");
        }
        // Freeing what is still live is part of the time.
        std::ranges::for_each(blocks, release);
    });
}

double ChurnPool(const Request&)
{
    return Churn([](size_t size) { return MemAlloc(size); }, MemFree);
}

double ChurnHeap(const Request&)
{
    const HANDLE heap = GetProcessHeap();
    return Churn([=](size_t size) { return HeapAlloc(heap, 0, size); }, [=](void* block) { HeapFree(heap, 0, block); });
}

// Calls `write(offset, piece)` for each piece of the file.
template <typename Write>
void WritePieces(Write write)
{
    uint32_t piece[kPieceBytes / sizeof(uint32_t)] = {};
    for (uint32_t offset = 0; offset < kFileBytes; offset += kPieceBytes)
    {
        // The offset makes each piece differ, so a misplaced one shows in the saved output.
        piece[0] = offset;
        write(offset, BytesOf(piece));
    }
}

// Both sides know the file's size beforehand.
double WriteMappedStream(const Request& request)
{
    CTempFileStream stream;
    Require(Succeeded(stream.CreateTemp(L"b")), "no temporary file could be made");
    const double seconds = Measure([&] {
        Require(Succeeded(stream.SetSize(kFileBytes)), "the file could not grow");
        WritePieces([&](uint32_t, ByteSpan piece) { Require(Succeeded(stream.WriteBytes(piece)), "a write failed"); });
        // Inside the time, as is the unmapping in WriteMappedViews.
        stream.Flush();
    });
    // Without an output the buffer stays empty and nothing is read back.
    Bytes written(request.output.empty() ? 0 : kFileBytes);
    Require(Succeeded(stream.SeekTo(0)) && (written.empty() || Succeeded(stream.ReadBytes(written))), "a read failed");
    SaveOutput(request, written);
    return seconds;
}

// The view size must divide the file size and be a multiple of both the piece size and the 64 KiB
// granularity that Windows asks of view offsets. With views of 131,072 bytes, offset 131,072 maps
// the second view and writes at its start, and offset 131,136 writes at byte 64 of it. With
// kFileBytes, one view serves for all pieces.
template <uint32_t kViewBytes>
double WriteMappedViews(const Request& request)
{
    CStrBufW folder;
    CStrBufW path;
    CFile file;
    Require(Succeeded(GetTempFolder(folder)) && Succeeded(CreateUniqueFile(folder.Text(), L"b", path)) &&
                Succeeded(file.Open(path.Text(), FileDisposition::CreateAlways, true, FileShare::Read,
                                    FileAttributes::Temporary | FileAttributes::DeleteOnClose)),
            "no temporary file could be made");
    CFileMapping mapping;
    CMappedView view;
    const double seconds = Measure([&] {
        Require(Succeeded(mapping.Create(file, kFileBytes, true)), "the file could not grow");
        WritePieces([&](uint32_t offset, ByteSpan piece) {
            if (offset % kViewBytes == 0)
                Require(Succeeded(view.Map(mapping, offset, kViewBytes)), "no view could be mapped");
            std::memcpy(view.Data() + offset % kViewBytes, piece.data(), piece.size());
        });
        view.Unmap();
    });
    // The timed part ended without a view, so the whole file is mapped again to be saved.
    Require(Succeeded(view.Map(mapping, 0, kFileBytes)), "no view could be mapped");
    SaveOutput(request, {view.Data(), kFileBytes});
    return seconds;
}

constexpr uint32_t kStreamViewBytes = 128 << 10;

const Works kWorks{
    {"pool", ChurnPool},
    {"heap", ChurnHeap},
    {"mapped-stream", WriteMappedStream},
    {"mapped-view", WriteMappedViews<kFileBytes>},
    {"sliding-view", WriteMappedViews<kStreamViewBytes>},
};

} // namespace
