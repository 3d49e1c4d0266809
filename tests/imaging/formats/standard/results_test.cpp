/*
 * Compares the numeric value of each listed result code with a literal, so that renumbering a code
 * shows here.
 */
#include "imaging/formats/standard/results.h"
#include "tests/support/test.h"

TEST_CASE("the plug-in's codes keep the values that callers and messages know")
{
    const struct
    {
        ResultCode code;
        uint32_t value;
    } codes[] = {
        {kFormatInvalidArgument, 0x82650001},  {kFormatInvalidFile, 0x82650002},
        {kFormatUnsupportedFile, 0x82650003},  {kFormatInvalidPageNumber, 0x82650004},
        {kFormatCorruptFile, 0x82650005},      {kFormatInvalidIndex, 0x82650008},
        {kFormatInternalError, 0x82650011},    {kFormatInvalidIdentifier, 0x82650014},
        {kFormatAborted, 0x826501F4},          {kFormatInvalidStructure, 0x826502BC},
        {kFormatOutOfMemory, 0x826503E8},      {kFormatZipInitFailed, 0x82652710},
        {kFormatDecompressFailed, 0x82652711}, {kFormatCompressFailed, 0x82652712},
        {kFormatDamagedImage, 0x42650005},
    };
    // The full 32 bits are compared because codes can share their low half: kFormatCorruptFile and
    // kFormatDamagedImage both end in 0x0005.
    for (const auto& [code, value] : codes)
        CHECK(ToUInt32(code) == value);
}
