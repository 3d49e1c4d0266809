// From a path to its node and back, and a node's value as a text.
#pragma once

#include "driver/settings/tree/param_tree.h"

ParamRef FindByPath(ParamRef start, std::wstring_view path);

// The first item whose "ID" or, in any case, "Name" is the one given.
ParamRef FindItemById(ParamRef list, int32_t id);
ParamRef FindItemByName(ParamRef list, std::wstring_view name);

enum class PathEnd
{
    Node,
    Parent,
};

// The path from the root. A control character as `separator` means none. False when memory runs out.
[[nodiscard]] bool GetPathText(const ParamNode& node, CStrBufW& path, wchar_t separator, PathEnd end);

enum class TextForm
{
    NameOnly,
    NameOrValue,
};

// The value's symbolic name, or else the value itself. False when it has no text of that form.
bool GetText(const ParamNode& node, CStrBufW& text, TextForm form);
