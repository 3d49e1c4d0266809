// The answers to DeviceCapabilities.
#pragma once

#include "driver/devmode/layout.h"

inline constexpr int32_t kUnsupportedCapability = -1;

// `capability` is a DC_ value. Without `output` a list is only counted. `devmode` may be null.
int32_t QueryDeviceCaps(HANDLE printer, const wchar_t* deviceName, uint16_t capability, void* output,
                        const DEVMODEW* devmode);
