// One key of a settings tree as one value of the registry.
#pragma once

#include "driver/registry/reg_key.h"
#include "driver/settings/stores/secrets.h"
#include "driver/settings/tree/param_tree.h"

ResultCode RegistryResult(LONG error);

// A failure leaves the key's value as it was.
ResultCode LoadRegistryValue(const CRegKeyEx& key, const wchar_t* name, DWORD registryType, ParamRef leaf);
ResultCode SaveRegistryValue(const CRegKeyEx& key, ParamRef leaf, SecretScope scope);
