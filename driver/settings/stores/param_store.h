// A place from which a settings tree, or a part of one, is loaded and to which it is saved.
#pragma once

#include "driver/settings/tree/param_tree.h"

enum class SaveScope
{
    Differences, // only what differs from its default
    Everything,
};

class CParamStore
{
public:
    CParamStore() = default;
    CParamStore(const CParamStore&) = delete;
    CParamStore& operator=(const CParamStore&) = delete;
    virtual ~CParamStore() = default;

    // Keys that the store lacks stay as they are.
    virtual ResultCode Load(ParamRef start) = 0;
    virtual ResultCode Save(ParamRef start, SaveScope scope) = 0;
};

inline bool IsWritten(const ParamNode& node, SaveScope scope)
{
    return node.IsStored() && (scope == SaveScope::Everything || node.DiffersFromDefault());
}
