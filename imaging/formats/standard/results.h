// The result codes of the standard-formats plug-in.
#pragma once

#include "foundation/result.h"

inline constexpr ResultCode kFormatInvalidArgument{0x82650001};
inline constexpr ResultCode kFormatInvalidFile{0x82650002};
inline constexpr ResultCode kFormatUnsupportedFile{0x82650003};
inline constexpr ResultCode kFormatInvalidPageNumber{0x82650004};
inline constexpr ResultCode kFormatCorruptFile{0x82650005};
inline constexpr ResultCode kFormatInvalidIndex{0x82650008};
inline constexpr ResultCode kFormatInternalError{0x82650011}; // also for an image type that the writer lacks
inline constexpr ResultCode kFormatInvalidIdentifier{0x82650014};
inline constexpr ResultCode kFormatAborted{0x826501F4};
inline constexpr ResultCode kFormatInvalidStructure{0x826502BC};
inline constexpr ResultCode kFormatOutOfMemory{0x826503E8};
inline constexpr ResultCode kFormatZipInitFailed{0x82652710};
inline constexpr ResultCode kFormatDecompressFailed{0x82652711};
inline constexpr ResultCode kFormatCompressFailed{0x82652712};

// A warning: the file is corrupt, and the page holds what could be decoded.
inline constexpr ResultCode kFormatDamagedImage{0x42650005};

// For the containers and property lists, which answer false when memory is out.
constexpr ResultCode OutOfMemoryUnless(bool done)
{
    return done ? kOk : kFormatOutOfMemory;
}

void FormatBase_RegisterFacility();
void FormatBase_UnregisterFacility();
