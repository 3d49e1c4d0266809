/*
 * Offers a fixed table of formats to the registry. The load step hands over StdFormats_GetInfo,
 * which reports the number of entries together with StdFormats_GetFormat, and that function fills
 * in the records for one index. The position in kFormats is thus the format's index.
 */
#include "imaging/formats/standard/std_formats.h"

#include "imaging/formats/standard/catalogue.h"
#include "imaging/formats/standard/results.h"
#include "imaging/registry/img_lib.h"
#include "imaging/registry/module_support.h"

namespace
{

struct StandardFormat
{
    // References, so each entry needs a descriptor and a coder table with static storage.
    const FormatDescriptor& descriptor;
    const FormatCoderTable& coder;
};

// The order, which is that of catalogue.h, decides between formats that claim a file alike.
constexpr StandardFormat kFormats[] = {
    {kPngDescriptor, kPngCoder},   {kGifDescriptor, kGifCoder},     {kIcoDescriptor, kIcoCoder},
    {kPbmDescriptor, kPbmCoder},   {kPgmDescriptor, kPgmCoder},     {kPpmDescriptor, kPpmCoder},
    {kJbigDescriptor, kJbigCoder}, {kJbig2Descriptor, kJbig2Coder}, {kJp2kDescriptor, kJp2kCoder},
    {kJpegDescriptor, kJpegCoder}, {kWbmpDescriptor, kWbmpCoder},   {kJngDescriptor, kJngCoder},
    {kPcxDescriptor, kPcxCoder},   {kDcxDescriptor, kDcxCoder},     {kTgaDescriptor, kTgaCoder},
};

} // namespace

ResultCode StdFormats_GetInfo(FormatPluginInfo* info)
{
    return FillPluginInfo(info, std::size(kFormats), StdFormats_GetFormat, kFormatInvalidArgument);
}

ResultCode StdFormats_GetFormat(uint32_t index, FormatDescriptor* descriptor, FormatCoderTable* coder,
                                VectorHandlerTable*)
{
    // The 15 entries make 0 to 14 valid; the check has to precede the array access.
    if (index >= std::size(kFormats))
        return kFormatInvalidIndex;
    const StandardFormat& format = kFormats[index];
    return FillFormatRecords(format.descriptor, format.coder, descriptor, coder, kFormatInvalidStructure);
}

void StdFormats_RegisterAtLoad()
{
    ImgLib_RegisterModule(ImgLib(), StdFormats_GetInfo);
}
