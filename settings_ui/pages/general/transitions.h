// The page transitions that a viewer can play. "General.TransitionStyle" packs a type and one of that type's modes.
#pragma once

#include "settings_ui/page/combo_box.h"

struct TransitionType
{
    const wchar_t* name;
    TextList modes;
};

std::span<const TransitionType> TransitionTypes();

// Both members are indices.
struct TransitionStyle
{
    // A type that does not exist counts as the first.
    static TransitionStyle Unpack(int32_t packed);
    int32_t Pack() const;

    int type = 0;
    int mode = 0;
};
