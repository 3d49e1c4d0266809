/*
 * Converts between values that merely refer to their text or bytes and values that own a copy, and
 * compares them by content. ParamType, the alternatives of ParamValue and the table of empty
 * values must keep the same order, because a type is used directly as an index.
 */
#include "driver/settings/tree/param_value.h"

ParamValue EmptyValue(ParamType type)
{
    static constexpr ParamValue kEmpty[] = {{}, int32_t{}, int64_t{}, double{}, std::wstring_view{}, ByteSpan{}};
    return kEmpty[static_cast<size_t>(type)];
}

bool IsSameValue(const ParamValue& a, const ParamValue& b)
{
    const auto equalsB = [&]<typename T>(const T& value) {
        if constexpr (std::same_as<T, ByteSpan>)
            return std::ranges::equal(value, std::get<T>(b));
        else
            return value == std::get<T>(b);
    };
    // The types are compared first because std::get would throw on another alternative; Int32 5
    // and Int64 5 therefore differ.
    return TypeOf(a) == TypeOf(b) && std::visit(equalsB, a);
}

ParamValue CStoredValue::View() const
{
    // Texts and bytes are returned as views into m_value, so they last only until the next Store.
    const auto view = []<typename T>(const T& value) -> ParamValue {
        if constexpr (std::same_as<T, CStrBufW>)
            return value.View();
        else if constexpr (std::same_as<T, ByteBuffer>)
            return value.Span();
        else
            return value;
    };
    return std::visit(view, m_value);
}

bool CStoredValue::Store(const ParamValue& value)
{
    const auto store = [this]<typename T>(const T& source) {
        if constexpr (std::same_as<T, std::wstring_view>)
        {
            // Filled aside and moved in on success, so a failed copy leaves m_value untouched.
            CStrBufW text;
            if (Failed(text.Assign(source)))
                return false;
            m_value = std::move(text);
        }
        else if constexpr (std::same_as<T, ByteSpan>)
        {
            ByteBuffer bytes;
            if (!bytes.Assign(source))
                return false;
            m_value = std::move(bytes);
        }
        else
        {
            m_value = source;
        }
        return true;
    };
    return std::visit(store, value);
}
