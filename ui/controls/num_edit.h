// An edit field with an up-down buddy for one integer setting, which it shows in a display unit. Typing, the arrows and
// the owner's calls all go through the same range. The up-down must not have UDS_SETBUDDYINT.
#pragma once

#include "ui/helpers/fixed_point.h"
#include "ui/window/window_impl.h"

class CNumEdit : public CWindowImpl
{
public:
    // SubclassWindow and SetBuddy for two controls of a dialog.
    bool Attach(HWND dialog, int editId, int upDownId);
    void SetBuddy(HWND upDown, int upDownId);

    void Init(int32_t minimum, int32_t maximum, int32_t value, FixedPointScale scale = {});

    // Leaves the text alone unless the value has to move.
    void SetRange(int32_t minimum, int32_t maximum);
    void SetValue(int32_t value);

    // A number that was typed but not read yet survives the change.
    void SetScale(FixedPointScale scale);

    // Reads the text and leaves it as it is. `clamped` says that it was empty or out of range; a text that is no number
    // keeps the old value and does not count as that.
    int32_t GetValue(bool* clamped = nullptr);

    int32_t Minimum() const { return m_minimum; }
    int32_t Maximum() const { return m_maximum; }

protected:
    MessageResult ProcessWindowMessage(const Message& message) override;

private:
    void StoreRange(int32_t minimum, int32_t maximum);
    int32_t Clamp(int64_t value) const;
    void ShowValue() const;
    void Step(NMUPDOWN& step);

    CWindow m_upDown;
    int m_upDownId = 0;
    int32_t m_minimum = 0;
    int32_t m_maximum = 100;
    int32_t m_value = 0;
    FixedPointScale m_scale = {.decimals = 3};
};

// For the dialog that holds numeric edits: hands UDN_DELTAPOS to the up-down's buddy. kNotHandled for other messages.
MessageResult ForwardUpDownStep(const Message& message);
