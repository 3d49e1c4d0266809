#include "driver/settings/tree/param_node.h"

namespace
{

constexpr NodeFlags kGateFlags = NodeFlags::Muted | NodeFlags::MutedForAll | NodeFlags::Insistent;

template <typename Predicate>
bool AnyUpToRoot(const ParamNode& start, Predicate predicate)
{
    for (const ParamNode* node = &start; node; node = node->Parent())
    {
        if (predicate(*node))
            return true;
    }
    return false;
}

} // namespace

Owned<ParamNode> ParamNode::Build(const ParamDesc& row, ParamNode* parent, ParamTreeState& tree)
{
    auto node = MakeOwned<ParamNode>(row, parent, tree);
    if (node)
        node->InitFromDesc(row);
    return node;
}

ParamNode::ParamNode(const ParamDesc& row, ParamNode* parent, ParamTreeState& tree)
    : m_row(&row), m_parent(parent), m_tree(tree)
{
}

void ParamNode::InitFromDesc(const ParamDesc& row)
{
    m_row = &row;
    m_children.Clear();
    m_items.Clear();
    if (Failed(Store(m_value, row.defaultValue)))
        static_cast<void>(m_value.Store(EmptyValue(row.Type()))); // takes no memory
    for (const ParamDesc& child : row.children)
    {
        if (!child.Has(RowFlags::ItemTemplate | RowFlags::OnDemand))
            AddChild(child);
    }
}

ResultCode ParamNode::SetValue(ParamValue value)
{
    if (TypeOf(value) == ParamType::Group && m_row->Type() != ParamType::Group)
        return Change(EmptyValue(m_row->Type()));
    RETURN_IF_FAILED(m_row->Convert(value));
    return Change(value);
}

ResultCode ParamNode::SetSecondValue(ParamValue value)
{
    if (TypeOf(value) == ParamType::Group && m_row->Type() != ParamType::Group)
        return Store(m_second, TypeOf(SecondValue()) == ParamType::Group ? EmptyValue(m_row->Type()) : value);
    RETURN_IF_FAILED(m_row->Convert(value));
    if (IsSameValue(value, SecondValue()))
        return kOk;
    RETURN_IF_FAILED(Store(m_second, value));
    for (ParamNode* node = m_parent; node && !node->Has(NodeFlags::SecondBelow); node = node->m_parent)
        node->SetFlags(NodeFlags::SecondBelow);
    return kOk;
}

ResultCode ParamNode::Store(CStoredValue& target, const ParamValue& value) const
{
    if (target.Store(value))
        return kOk;
    MarkTreeIncomplete();
    return kParamOutOfMemory;
}

ResultCode ParamNode::Change(const ParamValue& value)
{
    if (IsSameValue(value, Value()))
        return kOk;
    RETURN_IF_FAILED(Store(m_value, value));
    SignalChange();
    return kOk;
}

void ParamNode::SignalChange()
{
    if (AnyUpToRoot(*this, [](const ParamNode& node) { return node.Has(NodeFlags::Building); }))
        return;
    m_tree.modified = true;

    const auto silences = [this](const ParamNode& node) {
        return node.Has(NodeFlags::Muted) && (!Has(NodeFlags::Insistent) || node.Has(NodeFlags::MutedForAll));
    };
    if (m_tree.callback && !AnyUpToRoot(*this, silences))
        m_tree.callback(*this, m_tree.context);
}

void ParamNode::ResetToDefault(Depth depth)
{
    if (depth == Depth::Deep && !m_parent && std::exchange(m_tree.incomplete, false))
        BuildMissingChildren();
    static_cast<void>(Change(m_row->defaultValue)); // a failure marks the tree
    if (depth == Depth::ValueOnly)
        return;
    ResetChildrenMissingFrom(nullptr);
    ClearItems();
}

void ParamNode::BuildMissingChildren()
{
    for (const ParamDesc& row : m_row->children)
    {
        if (ParamNode* child = row.Has(RowFlags::OnDemand) ? nullptr : FindChild(row.hash))
            child->BuildMissingChildren();
    }
}

void ParamNode::ResetChildrenMissingFrom(const ParamNode* source)
{
    for (uint32_t i = m_children.Count(); i-- > 0;)
    {
        ParamNode& child = m_children[i];
        if (source && source->ExistingChild(child.Row().hash))
            continue;
        if (child.Row().Has(RowFlags::OnDemand))
            m_children.RemoveAt(i);
        else
            child.ResetToDefault(Depth::Deep);
    }
}

void ParamNode::Assign(const ParamNode& source, Depth depth)
{
    if (&source == this)
        return;
    if (source.IsTreeIncomplete())
        MarkTreeIncomplete();
    static_cast<void>(SetValue(source.Value())); // a value that does not suit this row is left behind
    if (depth == Depth::ValueOnly)
        return;
    for (const ParamNode* from : source.m_children)
    {
        if (ParamNode* to = FindChild(from->Row().hash))
            to->Assign(*from, depth);
    }
    ResetChildrenMissingFrom(&source);
    CopyItems(source);
}

void ParamNode::CopyItems(const ParamNode& source)
{
    List copies;
    for (const ParamNode* item : source.m_items)
    {
        ParamNode* copy = Insert(copies, copies.Count(), Build(item->Row(), this, m_tree));
        if (!copy)
            break;
        copy->SetFlags((item->m_flags & kGateFlags) | NodeFlags::Building);
        copy->Assign(*item, Depth::Deep);
        copy->SetFlags(NodeFlags::Building, false);
    }
    m_items = std::move(copies);
}

bool ParamNode::IsStored() const
{
    return !AnyUpToRoot(*this, [](const ParamNode& node) { return node.Row().Has(RowFlags::NotStored); });
}

bool ParamNode::DiffersFromDefault() const
{
    if (m_row->Has(RowFlags::NotStored))
        return false;
    return !m_items.IsEmpty() || !IsSameValue(Value(), m_row->defaultValue) ||
           std::ranges::any_of(m_children, &ParamNode::DiffersFromDefault);
}

uint32_t ParamNode::ChildPosition(uint32_t hash) const
{
    const auto sortKey = [](const ParamNode* child) { return ByteSwap(child->Row().hash); };
    return static_cast<uint32_t>(std::ranges::lower_bound(m_children, ByteSwap(hash), {}, sortKey) -
                                 m_children.begin());
}

ParamNode* ParamNode::ExistingChild(uint32_t hash) const
{
    const uint32_t index = ChildPosition(hash);
    return index < m_children.Count() && m_children[index].Row().hash == hash ? &m_children[index] : nullptr;
}

ParamNode* ParamNode::FindChild(uint32_t hash)
{
    if (ParamNode* child = ExistingChild(hash))
        return child;
    for (const ParamDesc& row : m_row->children)
    {
        if (row.hash == hash && !row.Has(RowFlags::ItemTemplate))
            return AddChild(row);
    }
    return nullptr;
}

ParamNode* ParamNode::AddChild(const ParamDesc& row)
{
    const uint32_t index = ChildPosition(row.hash);
    if (ExistingChild(row.hash))
        m_children.RemoveAt(index);
    return Insert(m_children, index, Build(row, this, m_tree));
}

const ParamDesc* ParamNode::ItemTemplate() const
{
    for (const ParamDesc& row : m_row->children)
    {
        if (row.Has(RowFlags::ItemTemplate))
            return row.IsGroup() ? &row : nullptr;
    }
    return nullptr;
}

ParamNode* ParamNode::AddItem(uint32_t position)
{
    const ParamDesc* row = ItemTemplate();
    return row ? Insert(m_items, std::min(position, m_items.Count()), Build(*row, this, m_tree)) : nullptr;
}

ParamNode* ParamNode::Insert(List& list, uint32_t index, Owned<ParamNode> node) const
{
    ParamNode* inserted = list.InsertAt(index, std::move(node));
    if (!inserted)
        MarkTreeIncomplete();
    return inserted;
}
