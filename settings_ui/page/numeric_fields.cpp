#include "settings_ui/page/numeric_fields.h"

#include "foundation/text/ascii.h"

#include <algorithm>

namespace
{

// Larger than any field's range, which clamps it.
constexpr int64_t kBeyondAnyField = int64_t{1} << 32;

// As GetDlgItemInt reads a field: blanks, a sign, decimal digits, and whatever follows is ignored. It is not used since
// it drops the minus sign of a field for positive numbers: Wine then answers 4,294,967,291 for "-5".
std::optional<int64_t> ParseWholeNumber(std::wstring_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(L" \t\r\n"), text.size()));
    const bool negative = text.starts_with(L'-');
    if (negative || text.starts_with(L'+'))
        text.remove_prefix(1);
    size_t digits = 0;
    int64_t magnitude = 0;
    for (; digits < text.size() && IsAsciiDigit(text[digits]); ++digits)
        magnitude = std::min(magnitude * 10 + (text[digits] - L'0'), kBeyondAnyField);
    if (digits == 0)
        return std::nullopt;
    return negative ? -magnitude : magnitude;
}

} // namespace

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
    const std::optional<int64_t> typed = ReadDlgItemInt(dialog, controlId);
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

std::optional<int64_t> ReadDlgItemInt(CWindow dialog, int controlId)
{
    return ParseWholeNumber(dialog.Item(controlId).Text().View());
}
