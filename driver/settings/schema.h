// The tables of settings keys, for CParamTree. Their spelling is stored in registries and files, and never changes.
#pragma once

#include "driver/settings/tree/param_desc.h"

// Every setting of a profile.
extern const ParamDesc kProfileTable;

// The keys of one group of a profile, as the top level of a tree of their own.
extern const ParamDesc kPaperTable;
extern const ParamDesc kDigiSigTable;

// The machine's custom forms, whose sides are 0 where a form lacks them.
extern const ParamDesc kMachineFormsTable;

// The list "TSAServers".
extern const ParamDesc kTimeStampServersTable;
