#include "settings_ui/page/numeric_fields.h"

#include <algorithm>

void ValidateNumericField(CWindow dialog, NumericFields fields, int controlId)
{
    const auto row = std::ranges::find(fields, controlId, &NumericFieldRow::controlId);
    if (row == fields.end())
        return;
    if (row->numericEdit)
        ValidateNumericEdit(*row->numericEdit);
    else
        GetDlgItemIntClamped(dialog, controlId, row->range);
}

void ValidateNumericEdit(CNumEdit& edit)
{
    bool clamped = false;
    const int32_t value = edit.GetValue(&clamped);
    if (!clamped)
        return;
    SimpleBeep();
    edit.SetValue(value);
    edit.Focus();
}

int32_t GetDlgItemIntClamped(CWindow dialog, int controlId, NumberRange range)
{
    const bool isSigned = range.minimum < 0;
    const std::optional<int64_t> typed = ReadDlgItemInt(dialog, controlId, isSigned);
    const int32_t value = range.Clamp(typed);
    if (typed != value)
    {
        SimpleBeep();
        SetDlgItemInt(dialog, controlId, static_cast<UINT>(value), isSigned);
        dialog.Item(controlId).Focus();
        dialog.Item(controlId).Send(EM_SETSEL, 0, -1);
    }
    return value;
}

void SetUpDown(CWindow upDown, NumberRange range, int64_t position)
{
    upDown.Send(UDM_SETRANGE32, range.minimum, range.maximum);
    upDown.Send(UDM_SETPOS32, 0, range.Clamp(position));
}

std::optional<int64_t> ReadDlgItemInt(CWindow dialog, int controlId, bool isSigned)
{
    BOOL converted = FALSE;
    const UINT value = GetDlgItemInt(dialog, controlId, &converted, isSigned);
    if (!converted)
        return std::nullopt;
    return isSigned ? int64_t{static_cast<int32_t>(value)} : int64_t{value};
}
