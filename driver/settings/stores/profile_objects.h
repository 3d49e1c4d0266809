// Settings as PDF objects: an indirect dictionary for each group or item, a direct number or string for each key, and
// an array "Items". A number that has a symbolic name is written as that name.
#pragma once

#include "driver/settings/stores/param_store.h"
#include "pdf/file/document.h"

// A new indirect object for `start` and what is written below it. Null when memory runs out.
Owned<CPdfObject> MakeProfileObject(CPdfDocument& document, ParamNode& start, SaveScope scope);

// Reads `start` from its place in `profile`, which stands for the tree's root. Unknown keys, and values that do not
// suit their keys, are passed over.
ResultCode ReadProfileObject(const CPdfObject& profile, ParamRef start);
