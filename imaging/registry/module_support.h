// What every format module needs to fill its records and to keep its coder objects.
#pragma once

#include "imaging/registry/format_plugin.h"

// The body of a module's info function.
ResultCode FillPluginInfo(FormatPluginInfo* info, uint32_t formatCount, FormatEnumerator enumerate,
                          ResultCode invalidArgument);

// Copies a record into one that the caller may have given, and keeps its size field. False when that is too small.
template <typename Record>
bool FillRecord(const Record& own, Record* record)
{
    if (record && record->size >= sizeof(Record))
        record->size = std::exchange(*record, own).size;
    return !record || record->size >= sizeof(Record);
}

// The body of a format's filler: copies the format's constant records into those that are given, descriptor first.
ResultCode FillFormatRecords(const FormatDescriptor& ownDescriptor, const FormatCoderTable& ownCoder,
                             FormatDescriptor* descriptor, FormatCoderTable* coder, ResultCode invalidStructure);

// How prepareWrite starts in a format of one page: refuses no page at all, and marks the second as not written.
ResultCode PrepareSinglePage(PageInfos infos, std::span<ResultCode> results, ResultCode invalidPageNumber);

bool IsHandleReadable(const void* handle, size_t size);

// Null for a handle that is null or cannot be read.
template <typename Coder>
Coder* CoderOf(CoderHandle handle)
{
    return IsHandleReadable(handle, sizeof(Coder)) ? static_cast<Coder*>(handle) : nullptr;
}

// A create slot and a release slot for a class that derives from CMemObject.
template <typename Coder, ResultCode OutOfMemory>
ResultCode CreateCoder(CoderMode, CoderHandle& handle)
{
    handle = MakeOwned<Coder>().release();
    return handle ? kOk : OutOfMemory;
}

template <typename Coder, ResultCode InvalidArgument>
ResultCode ReleaseCoder(CoderHandle handle)
{
    const Owned<Coder> coder(CoderOf<Coder>(handle));
    return coder ? kOk : InvalidArgument;
}

// A slot that checks its handle and calls a member function with the other arguments:
// `.readPage = CoderSlot<&CPngCoder::ReadPage, kInvalidArgument>::Call`.
template <auto Member, ResultCode InvalidArgument>
struct CoderSlot;

template <typename Coder, typename... Args, ResultCode (Coder::*Member)(Args...), ResultCode InvalidArgument>
struct CoderSlot<Member, InvalidArgument>
{
    static ResultCode Call(CoderHandle handle, Args... args)
    {
        Coder* coder = CoderOf<Coder>(handle);
        return coder ? (coder->*Member)(args...) : InvalidArgument;
    }
};
