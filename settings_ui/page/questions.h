// Questions that a page or a dialog asks over its own window. True for Yes.
#pragma once

#include "foundation/windows/win32.h"

bool Confirm(const auto& asker, const wchar_t* question)
{
    return asker.ShowMessage(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool ConfirmDeletion(const auto& asker)
{
    return Confirm(asker, L"Do you really want to delete this item?");
}
