// The settings tree, which is the one form of a profile in memory, and the handle through which its keys are reached:
//
//     CParamTree tree(kProfileTable);
//     tree.SetInt(L"Compression.Color.JPEGQuality", 90);
//     for (ParamRef server : tree.Find(L"SMPTList").Items())
//         Show(server.GetString(L"ServerName"));
//
// A path is names joined by dots, in any case. [2], [#7] and ["Logo"] choose an item by index, "ID" or "Name".
// A tree is used by one thread at a time.
#pragma once

#include "driver/settings/tree/param_node.h"

// Owns nothing and is passed by value. A null handle is valid: it reads as 0 or empty and ignores what is written.
class ParamRef
{
public:
    using Path = std::wstring_view;

    ParamRef() = default;
    ParamRef(ParamNode* node) : m_node(node) {}

    explicit operator bool() const { return m_node != nullptr; }
    ParamNode* Node() const { return m_node; }
    ParamType Type() const { return m_node ? m_node->Row().Type() : ParamType::Group; }
    bool IsGroup() const { return m_node && m_node->Row().IsGroup(); }

    // Null for a path that is empty, malformed or leads nowhere.
    ParamRef Find(Path path) const;

    // A key of another type reads as 0 or empty. Texts are never null, and last until their key changes.
    int32_t GetInt() const;
    int64_t GetInt64() const;
    double GetDouble() const;
    const wchar_t* GetString() const;
    ByteSpan GetBinary() const;

    int32_t GetInt(Path path) const { return Find(path).GetInt(); }
    bool GetBool(Path path) const { return GetInt(path) != 0; }
    const wchar_t* GetString(Path path) const { return Find(path).GetString(); }
    ByteSpan GetBinary(Path path) const { return Find(path).GetBinary(); }

    // Numbers convert into each other, and a number takes a text that is one of its names or a numeral. False keeps
    // the old value.
    bool SetValue(const ParamValue& value) const { return m_node && Succeeded(m_node->SetValue(value)); }
    bool SetInt(int32_t value) const { return SetValue(value); }
    bool SetInt64(int64_t value) const { return SetValue(value); }
    bool SetDouble(double value) const { return SetValue(value); }
    bool SetString(std::wstring_view text) const { return SetValue(text); }
    bool SetString(const wchar_t* text) const { return SetValue(TextView(text)); }
    bool SetBinary(ByteSpan bytes) const { return SetValue(bytes); }

    bool SetInt(Path path, int32_t value) const { return Find(path).SetInt(value); }
    bool SetBool(Path path, bool value) const { return SetInt(path, value); }
    bool SetString(Path path, std::wstring_view text) const { return Find(path).SetString(text); }
    bool SetString(Path path, const wchar_t* text) const { return Find(path).SetString(text); }
    bool SetBinary(Path path, ByteSpan bytes) const { return Find(path).SetBinary(bytes); }

    // These two take in everything below the node. Handles to items, and below them, become invalid; others stay.
    void ResetToDefault() const;
    void CopyFrom(ParamRef source) const;

    // An index past the count gives a null handle.
    uint32_t GetChildCount() const { return m_node ? m_node->Children().Count() : 0; }
    ParamRef GetChild(uint32_t index) const { return index < GetChildCount() ? &m_node->Children()[index] : nullptr; }
    uint32_t GetItemCount() const { return m_node ? m_node->Items().Count() : 0; }
    ParamRef GetItem(uint32_t index) const { return index < GetItemCount() ? &m_node->Items()[index] : nullptr; }
    bool HasChildren() const { return GetChildCount() != 0; }
    bool HasItems() const { return GetItemCount() != 0; }

    // For `for (ParamRef item : list.Items())`, while no item is added or removed.
    std::span<ParamNode* const> Items() const
    {
        return m_node ? std::span(m_node->Items().begin(), m_node->Items().end()) : std::span<ParamNode* const>();
    }

    // A new item at its defaults, by default the last. Null when the node keeps no items or memory runs out.
    ParamRef AddItem(uint32_t position = UINT32_MAX) const { return m_node ? m_node->AddItem(position) : nullptr; }
    bool RemoveItem(uint32_t index) const { return m_node && m_node->RemoveItem(index); }
    void ClearItems() const;

private:
    ParamNode* m_node = nullptr;
};

// A tree serves as the handle to its own root.
class CParamTree : public ParamRef
{
public:
    CParamTree();
    explicit CParamTree(const ParamDesc& table) : CParamTree() { SetDescriptorTable(table); }
    CParamTree(const CParamTree&) = delete;
    CParamTree& operator=(const CParamTree&) = delete;

    // Builds the tree anew, at its defaults. Of the handles into it only those to the root stay valid.
    void SetDescriptorTable(const ParamDesc& table);

    ParamRef GetRoot() const { return m_root.get(); }

    // The callback hears of each value that changes.
    void SetCallback(ParamTreeState::Callback callback, void* context);
    bool IsModified() const { return m_state.modified; }

    // False when memory ran out while the tree was built or filled.
    bool IsComplete() const { return m_root && !m_state.incomplete; }

private:
    ParamTreeState m_state;
    Owned<ParamNode> m_root;
};

// The settings object that the printer-interface module reads has this much room for its tree.
static_assert(sizeof(void*) != 4 || sizeof(CParamTree) <= 64);
