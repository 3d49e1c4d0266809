#include "codecs/jpeg/decoder/status.h"
#include "tests/support/test.h"

TEST_CASE("the codecs' codes keep the values that callers and messages know")
{
    const struct
    {
        ResultCode code;
        uint32_t value;
    } codes[] = {
        {kCodecOk, 0x02050000},
        {kCodecInvalidArgument, 0x82050001},
        {kCodecInvalidFormat, 0x82050002},
        {kCodecUnsupportedFormat, 0x82050003},
        {kCodecInvalidPage, 0x82050004},
        {kCodecCorruptFile, 0x82050005},
        {kCodecNotInitialised, 0x82050010},
        {kCodecUnsupportedColorSpace, 0x82050013},
        {kCodecInvalidStructure, 0x820502BC},
        {kCodecOutOfMemory, 0x820503E8},
        {kCodecTooLarge, 0x820503EA},
        {kCodecNotImplemented, 0x820504B0},
        {kCodecNeedInput, 0x42050018},
        {kCodecNeedOutput, 0x42050019},
        {kCodecEndOfData, 0x4205001A},
        {kJpegNeedInput, 0x02052711},
        {kJpegOutputFull, 0x02052712},
        {kJpegEndOfImage, 0x02052713},
        {kJpegMarkerReached, 0x02052714},
        {kJpegRestartDue, 0x02052716},
        {kJpegTablesCutShort, 0x42052711},
    };
    for (const auto& [code, value] : codes)
        CHECK(ToUInt32(code) == value);
}
