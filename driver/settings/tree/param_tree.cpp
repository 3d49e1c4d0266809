/*
 * Every read goes through one typed lookup that turns a null handle or a value of another type
 * into the caller's fallback, and changes do nothing on a null handle. The tree builds its root
 * node once and afterwards refills that same node, so handles to the root survive a new table.
 */
#include "driver/settings/tree/param_tree.h"

#include "driver/settings/tree/param_path.h"

namespace
{

constexpr ParamDesc kNoKeys = row::Root({});

template <typename T>
T ValueOr(const ParamNode* node, T fallback)
{
    const ParamValue value = node ? node->Value() : ParamValue();
    return std::holds_alternative<T>(value) ? std::get<T>(value) : fallback;
}

} // namespace

ParamRef ParamRef::Find(Path path) const
{
    return FindByPath(*this, path);
}

int32_t ParamRef::GetInt() const
{
    return ValueOr<int32_t>(m_node, 0);
}

int64_t ParamRef::GetInt64() const
{
    // An Int32 key is read through the fallback, so a stored 5 gives 5 here, while a Double key
    // gives 0.
    return ValueOr<int64_t>(m_node, GetInt());
}

double ParamRef::GetDouble() const
{
    return ValueOr<double>(m_node, 0);
}

const wchar_t* ParamRef::GetString() const
{
    // The length is dropped here, so callers depend on the node's text being terminated.
    return ValueOr<std::wstring_view>(m_node, L"").data();
}

ByteSpan ParamRef::GetBinary() const
{
    return ValueOr<ByteSpan>(m_node, {});
}

void ParamRef::ResetToDefault() const
{
    if (m_node)
        m_node->ResetToDefault(Depth::Deep);
}

void ParamRef::CopyFrom(ParamRef source) const
{
    if (m_node && source)
        m_node->Assign(*source.m_node, Depth::Deep);
}

void ParamRef::ClearItems() const
{
    if (m_node)
        m_node->ClearItems();
}

CParamTree::CParamTree()
{
    SetDescriptorTable(kNoKeys);
}

void CParamTree::SetDescriptorTable(const ParamDesc& table)
{
    // Cleared first, because the build is handed this same state.
    m_state.incomplete = false;
    if (m_root)
        m_root->InitFromDesc(table);
    else
        m_root = ParamNode::Build(table, nullptr, m_state);
    ParamRef::operator=(GetRoot());
}

void CParamTree::SetCallback(ParamTreeState::Callback callback, void* context)
{
    m_state.callback = callback;
    m_state.context = context;
}
