#include "driver/settings/tree/param_path.h"

#include "foundation/checked.h"
#include "foundation/system/runtime_text.h"

namespace
{

constexpr wchar_t kIdKey[] = L"ID";
constexpr wchar_t kNameKey[] = L"Name";

std::optional<int32_t> ParseIndex(std::wstring_view digits)
{
    std::optional<int32_t> index = 0;
    for (const wchar_t c : digits)
    {
        index = IsAsciiDigit(c) ? CheckedCast<int32_t>(int64_t{*index} * 10 + (c - L'0')) : std::nullopt;
        if (!index)
            break;
    }
    return digits.empty() ? std::nullopt : index;
}

// `selector` is what stands between the brackets.
ParamRef SelectItem(ParamRef list, std::wstring_view selector)
{
    if (selector.size() >= 2 && selector.starts_with(L'"') && selector.ends_with(L'"'))
        return FindItemByName(list, selector.substr(1, selector.size() - 2));
    const bool byId = selector.starts_with(L'#');
    const auto number = ParseIndex(selector.substr(byId ? 1 : 0));
    if (!number)
        return {};
    return byId ? FindItemById(list, *number) : list.GetItem(*number);
}

// These two follow the first element of `path` and take it off.
ParamRef FollowSelector(ParamRef from, std::wstring_view& path)
{
    const size_t close = path.find(L']');
    if (close == path.npos)
        return {};
    const std::wstring_view selector = path.substr(1, close - 1);
    path.remove_prefix(std::min(close + 2, path.size())); // and the character after it, whatever that is
    return SelectItem(from, selector);
}

ParamRef FollowName(ParamRef from, std::wstring_view& path)
{
    const std::wstring_view name = path.substr(0, path.find_first_of(L".[]"));
    path.remove_prefix(name.size());
    if (name.empty() || path.starts_with(L']'))
        return {};
    if (path.starts_with(L'.'))
        path.remove_prefix(1);
    return from.Node()->FindChild(HashParamName(name));
}

// An item that lacks the key, or has it in another type, ends the search.
template <typename Predicate>
ParamRef FindItem(ParamRef list, const wchar_t* keyName, ParamType type, Predicate matches)
{
    for (const ParamRef item : list.Items())
    {
        const ParamRef key = item.Find(keyName);
        if (key.Type() != type)
            break;
        if (matches(key))
            return item;
    }
    return {};
}

// Empty when memory runs out.
CStrBufW SelectorOf(ParamRef item)
{
    const ParamRef name = item.Find(kNameKey);
    if (*name.GetString() && !name.Node()->Has(NodeFlags::NamelessItem))
        return FormatText(L"[\"%s\"]", name.GetString());
    if (const ParamRef id = item.Find(kIdKey); id.Type() == ParamType::Int32)
        return FormatText(L"[#%d]", id.GetInt());
    const ParamNode::List& items = item.Node()->Parent()->Items();
    const auto found = std::ranges::find(items, item.Node());
    return FormatText(L"[%d]", found == items.end() ? -1 : static_cast<int32_t>(found - items.begin()));
}

bool AppendName(CStrBufW& path, const wchar_t* name, wchar_t separator)
{
    if (!path.IsEmpty() && separator >= L' ' && Failed(path.AppendChar(separator)))
        return false;
    return Succeeded(path.Append(name));
}

bool AppendPathOf(ParamNode* node, CStrBufW& path, wchar_t separator)
{
    if (!node || !node->Parent())
        return true;
    if (!AppendPathOf(node->Parent(), path, separator))
        return false;
    if (!node->IsItem())
        return AppendName(path, node->Name(), separator);
    const CStrBufW selector = SelectorOf(node);
    return !selector.IsEmpty() && Succeeded(path.Append(selector));
}

} // namespace

ParamRef FindByPath(ParamRef start, std::wstring_view path)
{
    ParamRef node = path.empty() ? ParamRef() : start;
    while (node && !path.empty())
        node = path.starts_with(L'[') ? FollowSelector(node, path) : FollowName(node, path);
    return node;
}

ParamRef FindItemById(ParamRef list, int32_t id)
{
    return FindItem(list, kIdKey, ParamType::Int32, [&](ParamRef key) { return key.GetInt() == id; });
}

ParamRef FindItemByName(ParamRef list, std::wstring_view name)
{
    return FindItem(list, kNameKey, ParamType::String, [&](ParamRef key) {
        const std::wstring_view text = key.GetString();
        return text.size() == name.size() && (text.empty() || EqualsIgnoringCaseInUserLocale(text, name));
    });
}

bool GetPathText(const ParamNode& node, CStrBufW& path, wchar_t separator, PathEnd end)
{
    path.Free();
    return AppendPathOf(node.Parent(), path, separator) &&
           (end == PathEnd::Parent || AppendName(path, node.Name(), separator));
}

bool GetText(const ParamNode& node, CStrBufW& text, TextForm form)
{
    text.Free();
    const ParamValue value = node.Value();
    if (const wchar_t* name = node.Row().NameOf(value))
        return Succeeded(text.Assign(name));
    if (form == TextForm::NameOnly)
        return false;
    switch (TypeOf(value))
    {
    case ParamType::Int32:
        return StrBufFormatW(text, L"%d", std::get<int32_t>(value));
    case ParamType::Int64:
        return StrBufFormatW(text, L"%I64d", std::get<int64_t>(value));
    case ParamType::Double:
        return StrBufFormatW(text, L"%.4f", std::get<double>(value));
    case ParamType::String:
        return Succeeded(text.Assign(std::get<std::wstring_view>(value)));
    default:
        return false;
    }
}
