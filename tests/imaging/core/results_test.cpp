/*
 * Compares result codes of the core, the metafile formats, the DIB decoder and the converter with
 * literal numbers. The constants are built from facilities and codes elsewhere, so a shift in
 * either shows up here. Errors, warnings and plain answers stand in the same table.
 */
#include "imaging/colour/pixel_converter.h"
#include "imaging/dib/dib_decoder.h"
#include "imaging/formats/metafile/metafile_formats.h"
#include "imaging/registry/format_plugin.h"
#include "tests/support/test.h"

TEST_CASE("the core's codes keep the values that callers and messages know")
{
    // The literals are written out and not computed, or a change would move both sides at once.
    // The low half can be shared between facilities: invalid argument ends in 0001 both as
    // 0x82030001 and as 0x82670001.
    const struct
    {
        ResultCode code;
        uint32_t value;
    } codes[] = {
        {kImgInvalidArgument, 0x82030001},
        {kImgInvalidFileFormat, 0x82030002},
        {kImgInvalidPageNumber, 0x82030004},
        {kImgInternalError, 0x82030011},
        {kImgAborted, 0x820301F4},
        {kImgOutOfMemory, 0xC20303E8},
        {kImgBufferTooSmall, 0x820303EB},
        {kImgNotImplemented, 0x820304B0},
        {kImgNotSupported, 0x820304B1},
        {kImgInvalidColour, 0x82032711},
        {kImgInvalidPageFormat, 0x82032712},
        {kImgPageNotDecoded, 0x82032713},
        {kImgGdiError, 0x82032715},
        {kImgDcInUse, 0x82032716},
        {kImgNotEmpty, 0x82032717},
        {kImgTooLarge, 0x82032718},
        {kImgParameterNotSet, 0x8203271C},
        {kImgConversionNeeded, 0x4203271D},
        {kMetafileInvalidArgument, 0x82670001},
        {kMetafileInvalidFileFormat, 0x82670002},
        {kMetafileInvalidPageNumber, 0x82670004},
        {kMetafileInvalidFormatIndex, 0x82670008},
        {kMetafileInvalidStructure, 0x826702BC},
        {kMetafileOutOfMemory, 0x826703E8},
        {kDibEndedEarly, 0x42030005},
        {kConvertsDirectly, 0x02030000},
        {kConvertsAfterOnePass, 0x02030001},
        {kConvertsAfterTwoPasses, 0x02030002},
        {kWriterReadsFrame, 0x0203FFFF},
        {kPageNotWritten, 0x4203FFFE},
    };
    for (const auto& [code, value] : codes)
        CHECK(ToUInt32(code) == value);
}
