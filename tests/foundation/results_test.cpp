#include "foundation/frame_buffers/frame_buffer.h"
#include "foundation/result_registry.h"
#include "foundation/streams/stream_result.h"
#include "tests/support/test.h"

using enum ResultTextPart;

TEST_CASE("a result has a severity word, a facility name and a message")
{
    constexpr Facility kOurs{77};
    constexpr ResultMessage kMessages[] = {{10000, "Ours"}};
    RegisterResultFacility(kOurs, kMessages, "First");
    RegisterResultFacility(kOurs, {}, "Second");

    const struct
    {
        uint32_t code;
        ResultTextPart part;
        std::string text;
        int32_t count;
    } cases[] = {
        {0x82020010, ResultTextPart::Severity, "Error", 6},
        {0x82020010, FacilityName, "IO subsystem", 13},
        {0x82020010, Message, "Component not initialised", 26},
        {0x820D2710, Message, "Too many rectangles requested", 30},
        {0x824D2710, FacilityName, "First", 6},
        {0x824D2710, Message, "Ours", 5},
        {0x824D2711, Message, "", 0},
        {0x82040011, FacilityName, "", 0},
        {0x82040011, Message, "Internal error", 15},
        {0x80020010, FacilityName, "IO subsystem", -13},
        {0x80040010, FacilityName, "", -1},
        {0x82020010, ResultTextPart{3}, "", -1},
    };
    for (const auto& [code, part, text, count] : cases)
    {
        char buffer[64] = {};
        CHECK(GetResultText(ResultCode{code}, part, buffer, sizeof(buffer)) == count);
        CHECK(GetResultText(ResultCode{code}, part, nullptr, 0) == count);
        CHECK(buffer == text);
    }

    char cut[4];
    CHECK(GetResultText(kCommonInvalidArgument, Message, cut, sizeof(cut)) == 4);
    CHECK(cut == std::string("Inv"));
    CHECK(GetResultText(SystemResult(2), Message, nullptr, 0) > 5);

    UnregisterResultFacility(kOurs);
    CHECK(GetResultText(ResultCode{0x824D2710}, FacilityName, nullptr, 0) == 0);
}

TEST_CASE("the foundation's codes keep the values that callers and messages know")
{
    const struct
    {
        ResultCode code;
        uint32_t value;
    } codes[] = {
        {kCommonInvalidArgument, 0x82000001},
        {kCommonOutOfMemory, 0x820003E8},
        {kIoInvalidArgument, 0x82020001},
        {kIoUnsupportedOperation, 0x82020009},
        {kIoInvalidAccessMode, 0x8202000A},
        {kIoInvalidSeekMode, 0x8202000B},
        {kIoInvalidSeekPosition, 0x8202000C},
        {kIoCriticalFailure, 0xC202000D},
        {kIoFailure, 0xC202000E},
        {kIoFailedToInitialise, 0xC202000F},
        {kIoNotInitialised, 0x82020010},
        {kIoOutOfMemory, 0xC20203E8},
        {kIoTooLargeRequest, 0x820203EA},
        {kIoReadFault, 0xC2022710},
        {kIoWriteFault, 0xC2022711},
        {kFrameInvalidArgument, 0x820D0001},
        {kFrameOutOfMemory, 0xC20D03E8},
        {kFrameTooManyRectangles, 0x820D2710},
        {kFrameRectanglesIntersect, 0x820D2711},
    };
    for (const auto& [code, value] : codes)
        CHECK(ToUInt32(code) == value);
}
