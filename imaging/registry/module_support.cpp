#include "imaging/registry/module_support.h"

#include "foundation/system/fault_guard.h"

namespace
{

ResultCode DoNothing(FormatPluginInfo&)
{
    return kOk;
}

} // namespace

ResultCode FillPluginInfo(FormatPluginInfo* info, uint32_t formatCount, FormatEnumerator enumerate,
                          ResultCode invalidArgument)
{
    if (!info || info->size < sizeof(FormatPluginInfo))
        return invalidArgument;
    info->version = kPluginInterfaceVersion;
    info->formatCount = formatCount;
    info->name = L"";
    info->load = DoNothing;
    info->unload = DoNothing;
    info->enumerate = enumerate;
    return kOk;
}

ResultCode FillFormatRecords(const FormatDescriptor& ownDescriptor, const FormatCoderTable& ownCoder,
                             FormatDescriptor* descriptor, FormatCoderTable* coder, ResultCode invalidStructure)
{
    return FillRecord(ownDescriptor, descriptor) && FillRecord(ownCoder, coder) ? kOk : invalidStructure;
}

ResultCode PrepareSinglePage(PageInfos infos, std::span<ResultCode> results, ResultCode invalidPageNumber)
{
    if (infos.empty())
        return invalidPageNumber;
    if (infos.size() > 1)
        results[1] = kPageNotWritten;
    return kOk;
}

bool IsHandleReadable(const void* handle, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(handle);
    uint8_t byte = 0;
    return bytes && GuardedCopy(&byte, bytes, 1) && GuardedCopy(&byte, bytes + size - 1, 1);
}
