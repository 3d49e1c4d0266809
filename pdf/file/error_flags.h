// What was found wrong with a file while it was read and its objects were loaded.
#pragma once

#include "foundation/flags.h"

#include <cstdint>

enum class PdfErrorFlags : uint32_t
{
    None = 0,
    XrefNotFound = 0x1,
    MalformedXref = 0x2,
    Inconsistent = 0x4,
    MissingObject = 0x8,
    UnreadableObject = 0x10,
    UnclosedObject = 0x20, // no "endobj", or a wrong stream length
    WrongObjectNumber = 0x40,
    BadObjectStream = 0x80,
    IncompleteTrailer = 0x100,
    NoRoot = 0x200,
    ReadError = 0x400000,
    ReloadFailed = 0x800000,
    ForwardReference = 0x1000000, // a trailer names an object of a later revision
    ObjectStreamsPending = 0x40000000,
    Repaired = 0x80000000,

    NeedsRepair = XrefNotFound | MalformedXref | MissingObject | UnreadableObject | WrongObjectNumber |
                  BadObjectStream | IncompleteTrailer | NoRoot | ReadError | ReloadFailed,
};
DEFINE_FLAG_OPERATORS(PdfErrorFlags)

static_assert(ToUnderlying(PdfErrorFlags::NeedsRepair) == 0x00C003DB);
