/*
 * Pins each result code of the BMP module to its number, with 0x8264 as the upper half of them
 * all, so that a renumbered code fails here before it misleads a caller that compares or stores
 * the value.
 */
#include "imaging/formats/bmp/bmp_format.h"
#include "tests/support/test.h"

TEST_CASE("the BMP module's codes keep the values that callers and messages know")
{
    const struct
    {
        ResultCode code;
        uint32_t value;
    } codes[] = {
        {kBmpInvalidArgument, 0x82640001},    {kBmpInvalidPageNumber, 0x82640004},
        {kBmpCorrupted, 0x82640005},          {kBmpUnsupported, 0x82640006},
        {kBmpInvalidFormatIndex, 0x82640008}, {kBmpBadImageType, 0x82640011},
        {kBmpBadCompression, 0x82640014},     {kBmpAborted, 0x826401F4},
        {kBmpInvalidStructure, 0x826402BC},   {kBmpOutOfMemory, 0x826403E8},
    };
    for (const auto& [code, value] : codes)
        CHECK(ToUInt32(code) == value);
}
