/*
 * Compares the numeric value of each listed TIFF result code with a literal, so that renumbering a
 * code shows here.
 */
#include "imaging/formats/tiff/results.h"
#include "tests/support/test.h"

TEST_CASE("the plug-in's codes keep the values that callers and messages know")
{
    // The list is kept by hand: a new code is not covered until it gets a row here.
    const struct
    {
        ResultCode code;
        uint32_t value;
    } codes[] = {
        {kTiffInvalidArgument, 0x82660001},        {kTiffInvalidFile, 0x82660002},
        {kTiffInvalidPageNumber, 0x82660004},      {kTiffUnsupportedCompression, 0x82660006},
        {kTiffInvalidFormatIndex, 0x82660008},     {kTiffWrongFieldType, 0x8266000E},
        {kTiffUnsupportedColourSpace, 0x82660013}, {kTiffAborted, 0x826601F4},
        {kTiffInvalidStructure, 0x826602BC},       {kTiffOutOfMemory, 0x826603E8},
        {kTiffPositionOutOfFile, 0x82662710},      {kTiffDirectoryCorrupted, 0x82662711},
        {kTiffNeedMoreBuffer, 0x82662712},         {kTiffDecompressInitFailed, 0x82662717},
        {kTiffDecompressFailed, 0x82662718},       {kTiffCompressInitFailed, 0x82662719},
        {kTiffCompressFailed, 0x8266271A},         {kTiffIncorrectCodingScheme, 0x8266271B},
        {kTiffLinkOutOfFile, 0x42662710},          {kTiffDirectoryDamaged, 0x42662711},
        {kTiffPaletteDamaged, 0x42662713},         {kTiffImageNotFound, 0x42662714},
        {kTiffStreamDamaged, 0x42662715},          {kTiffSubDirectoryDamaged, 0x42662716},
    };
    // The comparison needs the top byte too: kTiffPositionOutOfFile and kTiffLinkOutOfFile both
    // end in 0x2710, and they differ by starting with 0x82 and 0x42.
    for (const auto& [code, value] : codes)
        CHECK(ToUInt32(code) == value);
}
