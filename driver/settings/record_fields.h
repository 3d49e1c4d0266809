// Copies the fields of a record from and to the keys of an item. A record lists its fields once, as calls of
// `transfer(L"Key", field)`, and passes one of these two.
#pragma once

#include "driver/settings/tree/param_tree.h"

struct FieldWriter
{
    ParamRef item;

    void operator()(const wchar_t* key, const CStrBufW& text) const { item.SetString(key, text); }

    template <typename Number>
    void operator()(const wchar_t* key, Number number) const
    {
        item.SetInt(key, static_cast<int32_t>(number));
    }
};

struct FieldReader
{
    ParamRef item;
    bool complete = true; // false once there was no memory for a text

    void operator()(const wchar_t* key, CStrBufW& text) { complete &= Succeeded(text.Assign(item.GetString(key))); }

    template <typename Number>
    void operator()(const wchar_t* key, Number& number) const
    {
        number = static_cast<Number>(item.GetInt(key));
    }
};
