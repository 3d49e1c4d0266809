// The BMP module: it reads Windows and OS/2 bitmap files, and writes Windows ones.
#pragma once

#include "imaging/registry/format_plugin.h"

inline constexpr uint32_t kFormatIdBmp = FourCcBe("BMP ");

inline constexpr ResultCode kBmpInvalidArgument{0x82640001};
inline constexpr ResultCode kBmpInvalidPageNumber{0x82640004};
inline constexpr ResultCode kBmpCorrupted{0x82640005};
inline constexpr ResultCode kBmpUnsupported{0x82640006};
inline constexpr ResultCode kBmpInvalidFormatIndex{0x82640008};
inline constexpr ResultCode kBmpBadImageType{0x82640011};
inline constexpr ResultCode kBmpBadCompression{0x82640014};
inline constexpr ResultCode kBmpAborted{0x826401F4};
inline constexpr ResultCode kBmpInvalidStructure{0x826402BC};
inline constexpr ResultCode kBmpOutOfMemory{0x826403E8};

// The success that the open and prepareWrite slots answer.
inline constexpr ResultCode kBmpDone{1};

ResultCode BmpFormat_GetInfo(FormatPluginInfo* info);
ResultCode BmpFormat_GetFormat(uint32_t index, FormatDescriptor* descriptor, FormatCoderTable* coder,
                               VectorHandlerTable* handler);
