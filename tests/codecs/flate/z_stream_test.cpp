#include "codecs/codec_results.h"
#include "foundation/result_registry.h"
#include "tests/support/allocations.h"
#include "tests/support/stream_codecs/helpers.h"
#include "tests/support/test.h"

using namespace test;

TEST_CASE("the Codecs facility has its name")
{
    char name[16] = {};
    GetResultText(kCodecOutOfMemory, ResultTextPart::FacilityName, name, sizeof(name));
    CHECK(std::string(name) == "Codecs");
}

TEST_CASE("an open zlib stream keeps its direction until it is ended")
{
    const LeakCheck leaks;
    const Bytes data(5000, 'x');
    CZStream stream;
    CHECK(stream.Inflate(ZFlush::None) == ZResult::StreamError);
    CHECK(stream.InitDeflate(CZStream::kMaxLevel + 1) == ZResult::StreamError);
    CHECK_FALSE(stream.IsOpen());

    REQUIRE(stream.InitDeflate(0) == ZResult::Ok);
    CHECK(stream.InitInflate() == ZResult::AlreadyOpen);
    CHECK(RunFlate(stream, &CZStream::Deflate, data).bytes.size() > data.size());
    stream.Reset();
    REQUIRE(stream.InitDeflate(CZStream::kMaxLevel) == ZResult::Ok);
    const Bytes packed = RunFlate(stream, &CZStream::Deflate, data, GuardedBuffers(3, 1)).bytes;
    CHECK(packed.size() < 50);
    CHECK(stream.TotalOut() == packed.size());

    stream.End();
    REQUIRE(stream.InitInflate() == ZResult::Ok);
    CHECK(stream.InitInflate() == ZResult::AlreadyOpen);
    CHECK(stream.InitDeflate(1) == ZResult::StreamError);
    const auto unpacked = RunFlate(stream, &CZStream::Inflate, packed, GuardedBuffers(3, 2));
    CHECK(unpacked.status == ZResult::StreamEnd);
    CHECK(unpacked.bytes == data);
}

TEST_CASE("inflating goes on at a full-flush point after damage")
{
    Bytes packed(100), text(100);
    CZStream stream;
    stream.SetOutput(packed);
    REQUIRE(stream.InitDeflate(CZStream::kDefaultLevel) == ZResult::Ok);
    for (const char* piece : {"lost", "found"})
    {
        stream.SetInput(AsBytes(piece));
        REQUIRE(stream.Deflate(ZFlush::Full) == ZResult::Ok);
    }
    packed.resize(stream.TotalOut());
    packed[2] = 0xFF; // a block type that does not exist
    stream.End();

    REQUIRE(stream.InitInflate() == ZResult::Ok);
    stream.SetInput(packed);
    stream.SetOutput(text);
    CHECK(stream.Inflate(ZFlush::Full) == ZResult::DataError);
    CHECK(stream.InflateSync() == ZResult::Ok);
    CHECK(stream.Inflate(ZFlush::Full) == ZResult::Ok);
    CHECK(std::string(text.begin(), text.end() - stream.AvailOut()) == "found");
}

TEST_CASE("a zlib stream that cannot get its memory stays closed")
{
    ForEachFailingAllocation([] {
        CZStream stream;
        const ZResult result = stream.InitDeflate(1);
        CHECK(result == (FailingAllocation::HasFailed() ? ZResult::OutOfMemory : ZResult::Ok));
        CHECK(stream.IsOpen() == (result == ZResult::Ok));
    });
}
