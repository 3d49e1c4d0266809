// What becomes of a finished job. The Save page sets it, and the e-Mail page follows it.
#pragma once

#include "driver/settings/tree/param_tree.h"

inline constexpr wchar_t kSaveTypeKey[] = L"Save.SaveType";

enum class SaveType : int32_t
{
    JobManagement,
    AppendToLastJob,
    SaveFile,
    MailThenDelete,
};

inline SaveType SaveTypeOf(ParamRef settings)
{
    return static_cast<SaveType>(settings.GetInt(kSaveTypeKey));
}
