// The UI toolkit's start-up steps.
#pragma once

#include "foundation/lifetime.h"
#include "ui/window/window_class.h"

// Classes are registered on first use, so there is only something to undo.
inline constexpr LifetimeStep kWindowClassesStep{[] {}, UnregisterLibraryClasses};
