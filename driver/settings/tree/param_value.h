// The typed values of settings: as they are passed around, and as a node keeps them.
#pragma once

#include "foundation/bytes.h"
#include "foundation/memory/array.h"
#include "foundation/result.h"
#include "foundation/text/str_buf.h"

#include <variant>

inline constexpr FacilityCodes kSettingsStoreCodes{Facility::SettingsStore};

inline constexpr ResultCode kParamHasNoValue{0x80004005};            // the system's E_FAIL
inline constexpr ResultCode kParamTypeMismatch = SystemResult(1629); // ERROR_DATATYPE_MISMATCH
inline constexpr ResultCode kParamUnsupportedValue = kCommonCodes.Error(CommonCode::UnsupportedValue);
inline constexpr ResultCode kParamOutOfMemory = kSettingsStoreCodes.Error(CommonCode::OutOfMemory);

enum class ParamType : uint8_t
{
    Group,
    Int32,
    Int64,
    Double,
    String,
    Binary,
};

// Does not own its text or bytes. The alternatives are in the order of ParamType; the first stands for no value.
using ParamValue = std::variant<std::monostate, int32_t, int64_t, double, std::wstring_view, ByteSpan>;

constexpr ParamType TypeOf(const ParamValue& value)
{
    return static_cast<ParamType>(value.index());
}

// Zero, or no text, or no bytes.
ParamValue EmptyValue(ParamType type);

bool IsSameValue(const ParamValue& a, const ParamValue& b);

// A value with its own copy of the text or the bytes. The text of its view is terminated.
class CStoredValue
{
public:
    ParamValue View() const;

    // False when memory runs out, which keeps the old value.
    [[nodiscard]] bool Store(const ParamValue& value);

private:
    std::variant<std::monostate, int32_t, int64_t, double, CStrBufW, ByteBuffer> m_value;
};
