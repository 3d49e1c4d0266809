// Ties plain controls to keys of the settings tree, so that a page, panel or dialog declares them and writes no code
// for them:
//
//     constexpr const wchar_t* kMethods[] = {L"Auto", L"JPEG", L"ZIP"};
//     constexpr Binding kBindings[] = {
//         BindCheck(IDC_X_ENABLED, L"X.Enabled", Write::AtOnce),
//         BindList(IDC_X_METHOD, L"X.Method", kMethods),
//         BindNumber(IDC_X_QUALITY, IDC_X_QUALITY_SPIN, L"X.Quality", {1, 100, 75}),
//         BindText(IDC_X_TITLE, L"X.Title"),
//         BindRadio(IDC_X_LEFT, L"X.Side", Side::Left),
//         BindRadio(IDC_X_RIGHT, L"X.Side", Side::Right),
//         BindFlag(IDC_X_SHOW_DATE, L"X.Shown", Shown::Date),
//     };
#pragma once

#include "driver/settings/tree/param_tree.h"
#include "foundation/flags.h"
#include "settings_ui/page/combo_box.h"
#include "settings_ui/page/numeric_fields.h"

// When a control's value goes into its key.
enum class Write
{
    OnSave,
    AtOnce, // and never on saving, so the control may show a forced value without changing the key
    Both,
    Never, // the control only shows the key, which its owner writes itself
};

struct Binding
{
    enum class Kind
    {
        Check,
        Radio,
        Flag,
        List,
        Number,
        Text,
    };

    Kind kind;
    int controlId;
    const wchar_t* key;
    Write write;
    int32_t value = 0; // of a radio button, or the bit of a flag
    bool trimmed = false;
    TextList texts = {};
    int upDownId = 0;
    NumberRange range = {};
};

using Bindings = std::span<const Binding>;

constexpr Binding BindCheck(int controlId, const wchar_t* key, Write write = Write::OnSave)
{
    return {Binding::Kind::Check, controlId, key, write};
}

// One for each button of a group, with the value that it stands for.
constexpr Binding BindRadio(int controlId, const wchar_t* key, int32_t value, Write write = Write::OnSave)
{
    return {.kind = Binding::Kind::Radio, .controlId = controlId, .key = key, .write = write, .value = value};
}

template <typename Enum>
requires std::is_enum_v<Enum>
constexpr Binding BindRadio(int controlId, const wchar_t* key, Enum value, Write write = Write::OnSave)
{
    return BindRadio(controlId, key, static_cast<int32_t>(ToUnderlying(value)), write);
}

// A check box that sets one bit of its key and leaves the others.
template <typename Flags>
requires std::is_enum_v<Flags>
constexpr Binding BindFlag(int controlId, const wchar_t* key, Flags flag, Write write = Write::OnSave)
{
    return {.kind = Binding::Kind::Flag,
            .controlId = controlId,
            .key = key,
            .write = write,
            .value = static_cast<int32_t>(ToUnderlying(flag))};
}

// A drop-down list whose key holds the index; one that names no entry shows the first. A list without texts is filled
// by its page.
constexpr Binding BindList(int controlId, const wchar_t* key, TextList texts, Write write = Write::OnSave)
{
    return {.kind = Binding::Kind::List, .controlId = controlId, .key = key, .write = write, .texts = texts};
}

// An edit with an up-down of INTEGER_UPDOWN_STYLE, or with none (0). It is corrected when the user leaves it; a text
// that is still invalid when it is written counts as the range's fallback.
constexpr Binding BindNumber(int controlId, int upDownId, const wchar_t* key, NumberRange range,
                             Write write = Write::OnSave)
{
    return {.kind = Binding::Kind::Number,
            .controlId = controlId,
            .key = key,
            .write = write,
            .upDownId = upDownId,
            .range = range};
}

constexpr Binding BindText(int controlId, const wchar_t* key, Write write = Write::OnSave)
{
    return {Binding::Kind::Text, controlId, key, write};
}

// Stores the text without the white space around it.
constexpr Binding BindTrimmedText(int controlId, const wchar_t* key, Write write = Write::OnSave)
{
    return {.kind = Binding::Kind::Text, .controlId = controlId, .key = key, .write = write, .trimmed = true};
}

// The bindings of one dialog, with keys relative to `root`. Cheap to make where it is needed.
class CBoundControls
{
public:
    CBoundControls(CWindow dialog, ParamRef root, Bindings bindings)
        : m_dialog(dialog), m_root(root), m_bindings(bindings)
    {
    }

    // Keeps the selections.
    void FillLists(const CUiLanguage* language) const;

    void Load() const;
    void Save() const;

    // True when the message reports a change of a bound control, whose key is then written if it is due.
    bool OnChange(const Message& message) const;

    void ValidateNumber(int controlId) const;

private:
    const Binding* Find(int controlId) const;
    void Load(const Binding& binding) const;
    void Store(const Binding& binding) const;
    int32_t ReadNumber(const Binding& binding) const;

    CWindow m_dialog;
    ParamRef m_root;
    Bindings m_bindings;
};
