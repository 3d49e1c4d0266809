/*
 * Compares the library's result constants with literal numbers, so that renumbering one of them
 * fails here before callers that stored or printed the number notice.
 */
#include "pdf/results.h"
#include "tests/support/test.h"

TEST_CASE("the library's codes keep the values that callers and messages know")
{
    // The values are written out and not derived from the constants, since a derived value would
    // change along with them. They share the upper half 0x8214 and differ in the lower one, as
    // 0x0017 for kPdfStreamCorrupted.
    const struct
    {
        ResultCode code;
        uint32_t value;
    } codes[] = {
        {kPdfInvalidArgument, 0x82140001},
        {kPdfInvalidFileFormat, 0x82140002},
        {kPdfInternalError, 0x82140011},
        {kPdfStreamCorrupted, 0x82140017},
        {kPdfAborted, 0x821401F4},
        {kPdfOutOfMemory, 0x821403E8},
        {kPdfNotImplemented, 0x821404B0},
        {kPdfPropertyNotSet, 0x82142716},
        {kPdfInvalidPropertyType, 0x82142717},
        {kPdfInvalidPropertyValue, 0x82142718},
        {kPdfEndOfData, 0x821427A4},
        {kPdfInvalidObjectStructure, 0x821427AB},
        {kPdfDocumentEncrypted, 0x821427AD},
        {kPdfInvalidXref, 0x821427B1},
        {kPdfXrefNotFound, 0x821427B3},
        {kPdfDocumentNotRead, 0x821427B5},
        {kPdfInvalidObjectNumber, 0x821427B6},
        {kPdfInvalidObjectStream, 0x821427B9},
        {kPdfLoadCycle, 0x821427BE},
        {kPdfIncompleteXref, 0x821427BF},
    };
    for (const auto& [code, value] : codes)
        CHECK(ToUInt32(code) == value);
}
