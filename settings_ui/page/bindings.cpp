/*
 * Moves values between dialog controls and the settings tree as a table of bindings directs. Load
 * fills the controls from their keys, OnChange stores those due at once, and Save stores those due
 * on saving. Both directions branch on the kind of binding, so a new kind needs a case in Load and
 * Store and its notification in ChangeCodeOf.
 */
#include "settings_ui/page/bindings.h"

#include "ui/helpers/texts.h"

namespace
{

using Kind = Binding::Kind;

UINT ChangeCodeOf(Kind kind)
{
    if (kind == Kind::Check || kind == Kind::Radio || kind == Kind::Flag)
        return BN_CLICKED;
    return kind == Kind::List ? CBN_SELCHANGE : EN_CHANGE;
}

bool IsWrittenOnSave(Write write)
{
    return write == Write::OnSave || write == Write::Both;
}

bool IsWrittenAtOnce(Write write)
{
    return write == Write::AtOnce || write == Write::Both;
}

// A text that there was no memory to read must not be stored as an empty one.
void StoreText(ParamRef key, CWindow control, bool trimmed)
{
    // An empty result is believed only if the control reports length 0. Otherwise the key keeps
    // its value and the tree is marked incomplete.
    const CStrBufW text = control.Text();
    if (!text.IsEmpty() || GetWindowTextLengthW(control) == 0)
        key.SetString(trimmed ? Trimmed(text.View()) : text.View());
    else if (key)
        key.Node()->MarkTreeIncomplete();
}

} // namespace

void CBoundControls::FillLists(const CUiLanguage* language) const
{
    for (const Binding& binding : m_bindings)
    {
        if (!binding.texts.empty())
            CComboBox(m_dialog.Item(binding.controlId)).Refill(binding.texts, language);
    }
}

void CBoundControls::Load() const
{
    for (const Binding& binding : m_bindings)
        Load(binding);
}

void CBoundControls::Save() const
{
    for (const Binding& binding : m_bindings)
    {
        if (IsWrittenOnSave(binding.write))
            Store(binding);
    }
}

bool CBoundControls::OnChange(const Message& message) const
{
    const Binding* binding = message.id == WM_COMMAND ? Find(message.CommandId()) : nullptr;
    // True also for a control that is written only on saving: the caller learns of the change
    // although nothing is stored yet.
    if (!binding || binding->write == Write::Never || message.CommandCode() != ChangeCodeOf(binding->kind))
        return false;
    if (IsWrittenAtOnce(binding->write))
        Store(*binding);
    return true;
}

void CBoundControls::ValidateNumber(int controlId) const
{
    const Binding* binding = Find(controlId);
    if (binding && binding->kind == Kind::Number)
        GetDlgItemIntClamped(m_dialog, controlId, binding->range);
}

const Binding* CBoundControls::Find(int controlId) const
{
    // If an id is bound more than once, the first binding is found.
    const auto found = std::ranges::find(m_bindings, controlId, &Binding::controlId);
    return found == m_bindings.end() ? nullptr : &*found;
}

void CBoundControls::Load(const Binding& binding) const
{
    const CWindow control = m_dialog.Item(binding.controlId);
    const ParamRef key = m_root.Find(binding.key);
    switch (binding.kind)
    {
    case Kind::Check:
        control.SetChecked(key.GetInt() != 0);
        break;
    case Kind::Radio:
        control.SetChecked(key.GetInt() == binding.value);
        break;
    case Kind::Flag:
        control.SetChecked((key.GetInt() & binding.value) != 0);
        break;
    case Kind::List:
        CComboBox(control).Select(key.GetInt());
        break;
    case Kind::Number:
        if (binding.upDownId != 0)
            SetUpDown(m_dialog.Item(binding.upDownId), binding.range, key.GetInt());
        // A stored number outside the range is shown at the nearest limit: with 1 to 100, a stored
        // 150 appears as 100. The key itself is not changed.
        SetDlgItemInt(m_dialog, binding.controlId, static_cast<UINT>(binding.range.Clamp(key.GetInt())), TRUE);
        break;
    case Kind::Text:
        control.SetText(key.GetString());
        break;
    }
}

void CBoundControls::Store(const Binding& binding) const
{
    const CWindow control = m_dialog.Item(binding.controlId);
    const ParamRef key = m_root.Find(binding.key);
    switch (binding.kind)
    {
    case Kind::Check:
        key.SetInt(control.IsChecked());
        break;
    case Kind::Radio:
        // The buttons of a group share one key, so only the checked one may write; the others
        // would overwrite its value.
        if (control.IsChecked())
            key.SetInt(binding.value);
        break;
    case Kind::Flag:
        // Reads the key again to keep the other bits. With a key of 6 and bit 2, checked leaves 6
        // and unchecked gives 4.
        key.SetInt(control.IsChecked() ? key.GetInt() | binding.value : key.GetInt() & ~binding.value);
        break;
    case Kind::List:
        key.SetInt(CComboBox(control).SelectionOrFirst());
        break;
    case Kind::Number:
        key.SetInt(ReadNumber(binding));
        break;
    case Kind::Text:
        StoreText(key, control, binding.trimmed);
        break;
    }
}

int32_t CBoundControls::ReadNumber(const Binding& binding) const
{
    const NumberRange& range = binding.range;
    const std::optional<int64_t> typed = ReadDlgItemInt(m_dialog, binding.controlId);
    // Unlike Load, this does not clamp: with the range {1, 100, 75}, a typed 150 is stored as 75.
    // The 64-bit value is compared before the cast, so a huge number cannot wrap into the range.
    return typed && *typed >= range.minimum && *typed <= range.maximum ? static_cast<int32_t>(*typed) : range.fallback;
}
