/*
 * Keeps one integer, its range and its display scale in step with an edit control's text and an
 * up-down's position. While the user types, the text may be ahead of m_value; GetValue catches up
 * by parsing it, and Step and SetScale call it before they change anything. The dialog passes
 * arrow notifications on through ForwardUpDownStep, and the edit applies the step itself.
 */
#include "ui/controls/num_edit.h"

bool CNumEdit::Attach(HWND dialog, int editId, int upDownId)
{
    SetBuddy(GetDlgItem(dialog, upDownId), upDownId);
    return SubclassWindow(GetDlgItem(dialog, editId));
}

void CNumEdit::SetBuddy(HWND upDown, int upDownId)
{
    m_upDown = upDown;
    m_upDownId = upDownId;
}

void CNumEdit::Init(int32_t minimum, int32_t maximum, int32_t value, FixedPointScale scale)
{
    m_scale = scale;
    StoreRange(minimum, maximum);
    SetValue(value);
}

void CNumEdit::SetRange(int32_t minimum, int32_t maximum)
{
    StoreRange(minimum, maximum);
    if (Clamp(m_value) != m_value)
        SetValue(m_value);
}

void CNumEdit::StoreRange(int32_t minimum, int32_t maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_upDown.Send(UDM_SETRANGE32, minimum, maximum);
}

void CNumEdit::SetValue(int32_t value)
{
    m_value = Clamp(value);
    m_upDown.Send(UDM_SETPOS32, 0, m_value);
    ShowValue();
}

void CNumEdit::SetScale(FixedPointScale scale)
{
    // Called for its effect on m_value: the typed text must be parsed with the old scale before
    // the new one replaces it.
    GetValue();
    m_scale = scale;
    ShowValue();
}

int32_t CNumEdit::GetValue(bool* clamped)
{
    const CStrBufW text = Text();
    const int32_t typed = text.IsEmpty() ? m_minimum : ParseFixedPoint(text, m_scale).value_or(m_value);
    m_value = Clamp(typed);
    if (clamped)
        *clamped = text.IsEmpty() || m_value != typed;
    return m_value;
}

// Pages that compute a range may give one that is upside down, which std::clamp does not allow.
int32_t CNumEdit::Clamp(int64_t value) const
{
    // The maximum is applied last, so a range of 10 to 5 gives 5 for every value.
    return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(value, m_minimum), m_maximum));
}

void CNumEdit::ShowValue() const
{
    SetText(FormatFixedPoint(m_value, m_scale).Text());
}

// One click is one shown unit.
void CNumEdit::Step(NMUPDOWN& step)
{
    // The sum is made in 64 bits so that a step beyond the 32-bit limits reaches Clamp instead of
    // overflowing. With div 10 and mul 1, a click moves the value by 10.
    m_value = Clamp(GetValue() + int64_t{step.iDelta} * m_scale.div / m_scale.mul);
    step.iPos = m_value;
    // m_value already contains the step, so nothing is left for the up-down to add.
    step.iDelta = 0;
    ShowValue();
}

MessageResult CNumEdit::ProcessWindowMessage(const Message& message)
{
    if (!message.IsNotification(m_upDownId, UDN_DELTAPOS))
        return kNotHandled;
    Step(message.As<NMUPDOWN>());
    return 0;
}

MessageResult ForwardUpDownStep(const Message& message)
{
    if (!message.IsNotification(UDN_DELTAPOS))
        return kNotHandled;
    const CWindow upDown = message.As<NMHDR>().hwndFrom;
    const CWindow buddy = reinterpret_cast<HWND>(upDown.Send(UDM_GETBUDDY));
    // The edit compares the sender with the id given to SetBuddy, so that id must be the up-down's
    // own.
    return buddy.Send(WM_NOTIFY, message.wParam, message.lParam);
}
