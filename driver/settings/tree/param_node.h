// One node of a settings tree: a typed value, named children and a list of items. Callers hold nodes through ParamRef.
#pragma once

#include "driver/settings/tree/param_desc.h"
#include "foundation/memory/owned_array.h"

class ParamNode;

// What the nodes of one tree share.
struct ParamTreeState
{
    using Callback = void (*)(ParamNode& changed, void* context);

    Callback callback = nullptr;
    void* context = nullptr;
    bool modified = false;
    bool incomplete = false;
};

enum class NodeFlags : uint32_t
{
    None = 0,
    Muted = 0x10,        // changes at or below the node call no callback...
    MutedForAll = 0x20,  // ...with Muted, not even those of an Insistent node
    Insistent = 0x40,    // the node's own changes pass a Muted node
    SecondBelow = 0x80,  // a descendant was given a second value
    Building = 0x200,    // changes at or below the node do not count
    NamelessItem = 0x400 // on an item's "Name": path texts do not use it
};
DEFINE_FLAG_OPERATORS(NodeFlags)

enum class Depth
{
    ValueOnly,
    Deep,
};

class ParamNode : public CMemObject
{
public:
    using List = COwnedArray<ParamNode>;

    // A node at its default, with its children. Null when memory runs out.
    static Owned<ParamNode> Build(const ParamDesc& row, ParamNode* parent, ParamTreeState& tree);

    ParamNode(const ParamDesc& row, ParamNode* parent, ParamTreeState& tree);

    // Starts again from another row.
    void InitFromDesc(const ParamDesc& row);

    const ParamDesc& Row() const { return *m_row; }
    const wchar_t* Name() const { return m_row->name; }
    ParamNode* Parent() const { return m_parent; }
    bool IsItem() const { return m_row->Has(RowFlags::ItemTemplate); }
    bool Has(NodeFlags flag) const { return HasFlag(m_flags, flag); }
    void SetFlags(NodeFlags flags, bool on = true) { m_flags = on ? m_flags | flags : m_flags & ~flags; }

    ParamValue Value() const { return m_value.View(); }
    ParamValue SecondValue() const { return m_second.View(); }

    // Converts to the node's type; no value at all empties the node. A failure keeps the old value.
    ResultCode SetValue(ParamValue value);

    // The same for a value kept beside the main one. No value drops it, or makes an empty one where there was none.
    ResultCode SetSecondValue(ParamValue value);

    void ResetToDefault(Depth depth);
    void Assign(const ParamNode& source, Depth depth);

    // False for a node that no store keeps, by its own row or by one above it.
    bool IsStored() const;

    // True when a stored value at or below the node is not its default, or there are items.
    bool DiffersFromDefault() const;

    const List& Children() const { return m_children; }
    ParamNode* FindChild(uint32_t hash);

    const List& Items() const { return m_items; }
    const ParamDesc* ItemTemplate() const;
    ParamNode* AddItem(uint32_t position = UINT32_MAX);
    bool RemoveItem(uint32_t index) { return m_items.RemoveAt(index); }
    void ClearItems() { m_items.Clear(); }

    // A tree that ran out of memory lacks part of what was put into it. Loading it fails, and stores refuse to write
    // it over what they hold, until its root is reset.
    bool IsTreeIncomplete() const { return m_tree.incomplete; }
    void MarkTreeIncomplete() const { m_tree.incomplete = true; }

private:
    uint32_t ChildPosition(uint32_t hash) const;
    ParamNode* ExistingChild(uint32_t hash) const;
    ParamNode* AddChild(const ParamDesc& row);
    ParamNode* Insert(List& list, uint32_t index, Owned<ParamNode> node) const;
    void BuildMissingChildren();
    void ResetChildrenMissingFrom(const ParamNode* source);
    void CopyItems(const ParamNode& source);
    ResultCode Store(CStoredValue& target, const ParamValue& value) const;
    ResultCode Change(const ParamValue& value);
    void SignalChange();

    const ParamDesc* m_row;
    ParamNode* m_parent;
    ParamTreeState& m_tree;
    NodeFlags m_flags = NodeFlags::None;
    CStoredValue m_value;
    CStoredValue m_second;
    List m_children; // sorted by the bytes of their hashes
    List m_items;
};
