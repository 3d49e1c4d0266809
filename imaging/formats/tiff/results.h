// The result codes of the TIFF plug-in.
#pragma once

#include "foundation/result.h"

inline constexpr ResultCode kTiffInvalidArgument{0x82660001};
inline constexpr ResultCode kTiffInvalidFile{0x82660002};
inline constexpr ResultCode kTiffInvalidPageNumber{0x82660004};
inline constexpr ResultCode kTiffUnsupportedCompression{0x82660006};
inline constexpr ResultCode kTiffInvalidFormatIndex{0x82660008};
inline constexpr ResultCode kTiffWrongFieldType{0x8266000E};
inline constexpr ResultCode kTiffUnsupportedColourSpace{0x82660013};
inline constexpr ResultCode kTiffAborted{0x826601F4};
inline constexpr ResultCode kTiffInvalidStructure{0x826602BC};
inline constexpr ResultCode kTiffOutOfMemory{0x826603E8};
inline constexpr ResultCode kTiffPositionOutOfFile{0x82662710}; // also for a file that would grow beyond 4 GB
inline constexpr ResultCode kTiffDirectoryCorrupted{0x82662711};
inline constexpr ResultCode kTiffNeedMoreBuffer{0x82662712};
inline constexpr ResultCode kTiffDecompressInitFailed{0x82662717};
inline constexpr ResultCode kTiffDecompressFailed{0x82662718};
inline constexpr ResultCode kTiffCompressInitFailed{0x82662719};
inline constexpr ResultCode kTiffCompressFailed{0x8266271A};
inline constexpr ResultCode kTiffIncorrectCodingScheme{0x8266271B};

// Warnings: what could be read stays usable.
inline constexpr ResultCode kTiffLinkOutOfFile{0x42662710};
inline constexpr ResultCode kTiffDirectoryDamaged{0x42662711};
inline constexpr ResultCode kTiffPaletteDamaged{0x42662713};
inline constexpr ResultCode kTiffImageNotFound{0x42662714};
inline constexpr ResultCode kTiffStreamDamaged{0x42662715};
inline constexpr ResultCode kTiffSubDirectoryDamaged{0x42662716};

// For the containers and property lists, which answer false when memory is out.
constexpr ResultCode TiffOutOfMemoryUnless(bool done)
{
    return done ? kOk : kTiffOutOfMemory;
}

void FormatTiff_RegisterFacility();
void FormatTiff_UnregisterFacility();
