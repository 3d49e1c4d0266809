// Edit fields for numbers, which are put right when the user leaves them.
#pragma once

#include "ui/controls/num_edit.h"

#include <algorithm>
#include <span>

// For sizes that are stored in tenths of a point and shown in points.
inline constexpr FixedPointScale kTenthsOfPointScale = {.div = 10, .decimals = 1};

struct NumberRange
{
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t fallback = 0; // for a text that is no number

    constexpr int32_t Clamp(std::optional<int64_t> number) const
    {
        return static_cast<int32_t>(std::clamp<int64_t>(number.value_or(fallback), minimum, maximum));
    }
};

// Either {IDC_SCALE, {10, 400, 100}} for a plain edit, or {IDC_WIDTH, m_width} for one that has its own range.
struct NumericFieldRow
{
    constexpr NumericFieldRow(int id, NumberRange plainRange) : controlId(id), range(plainRange) {}
    constexpr NumericFieldRow(int id, CNumEdit& edit) : controlId(id), numericEdit(&edit) {}

    int controlId;
    NumberRange range;
    CNumEdit* numericEdit = nullptr;
};

using NumericFields = std::span<const NumericFieldRow>;

// A field that has to be corrected beeps and gets the focus back. A control without a row is left alone.
void ValidateNumericField(CWindow dialog, NumericFields fields, int controlId);
void ValidateNumericEdit(CNumEdit& edit);
int32_t GetDlgItemIntClamped(CWindow dialog, int controlId, NumberRange range);

// Sets the range, and the position as far as the range allows. An up-down of INTEGER_UPDOWN_STYLE shows it in its
// buddy.
void SetUpDown(CWindow upDown, NumberRange range, int64_t position);

// None for a text that is no whole number. A minus sign counts in every field, so that a negative number clamps to the
// least value of a field for positive numbers.
std::optional<int64_t> ReadDlgItemInt(CWindow dialog, int controlId);

inline bool IsEditLosingFocus(const Message& message)
{
    return message.id == WM_COMMAND && message.CommandCode() == EN_KILLFOCUS;
}

inline void SimpleBeep()
{
    constexpr UINT kSimpleBeep = 0xFFFFFFFF;
    MessageBeep(kSimpleBeep);
}
