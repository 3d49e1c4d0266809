// Environment variables: those of this process, and those that the registry keeps for the user and the machine.
#pragma once

#include "driver/registry/driver_key.h"

// Both are empty for a variable that is not set.
CStrBufW ReadProcessEnvironmentValue(const wchar_t* name);
CStrBufW ReadEnvironmentValue(const wchar_t* name, DriverHive hive);

// Replaces each %name% by this process's variable. A text that cannot be expanded stays as it is.
void ExpandVariables(CStrBufW& text);
