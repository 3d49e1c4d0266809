// The paper forms that the printer offers, under one index: first the built-in ones, then a profile's custom forms.
#pragma once

#include "driver/devmode/layout.h"
#include "driver/settings/tree/param_tree.h"
#include "foundation/windows/win32.h"

#include <optional>

inline constexpr uint32_t kLetterFormIndex = 0;
inline constexpr uint32_t kA4FormIndex = 14;
inline constexpr uint32_t kBuiltInFormCount = 42;
inline constexpr uint32_t kMaxCustomForms = 100;
inline constexpr uint32_t kUserSizeFormIndex = kBuiltInFormCount + kMaxCustomForms;

inline constexpr int kTenthMillimetresPerInch = 254;
inline constexpr int kThousandthsPerInch = 1000;

enum class FormUnit : uint16_t
{
    ThousandthInch,
    TenthMillimetre,
};

struct PaperFormRecord
{
    static constexpr int kNameSize = 64;

    wchar_t name[kNameSize];
    uint16_t code; // for dmPaperSize
    FormUnit unit;
    int32_t width;
    int32_t height;

    // In tenths of a millimetre.
    SIZE Size() const;
};

enum class FormCount
{
    CustomOnly = 1,
    WithBuiltIn = 3,
};

// `profile` is the root of a profile's tree. A custom form that does not exist reads as A4, and so does one that
// cannot be offered.
PaperFormRecord GetPaperForm(ParamRef profile, uint32_t index);

// As it is stored, so that a damaged form can be put right; A4 when it does not exist.
PaperFormRecord GetCustomForm(ParamRef profile, uint32_t customIndex);
uint32_t GetCustomFormCount(ParamRef profile, FormCount mode);

// A form of the counted ones that may be offered and matched: nothing beyond the count, or for a custom form without a
// name, in a unit of its own, or with a side that a user size could not have.
std::optional<PaperFormRecord> FindOfferedForm(ParamRef profile, uint32_t index);

// In tenths of a millimetre.
SIZE GetPaperFormSize(ParamRef profile, uint32_t index);

// Adds the machine's forms to the profile, in the place of its own forms of the same names.
void LoadCustomForms(ParamRef profile);
