// The PDF dictionary. It owns its values, and keeps them in the order of their keys: by length, then by bytes.
#pragma once

#include "pdf/objects/key_array.h"

class CPdfDictionary final : public CPdfObject
{
public:
    using Entry = PdfOwnedKeyArray<CPdfObject>::Entry;

    uint32_t Count() const { return m_entries.Count(); }
    const Entry& GetAt(uint32_t index) const { return m_entries[index]; }
    const Entry* begin() const { return m_entries.begin(); }
    const Entry* end() const { return m_entries.end(); }

    // Null when the key is absent.
    CPdfObject* Get(std::string_view key) const { return m_entries.Lookup(key); }

    // Null too when the value is of another kind; these see through a proxy.
    CPdfDictionary* GetDictionary(std::string_view key) const;
    CPdfArray* GetArray(std::string_view key) const;

    // The GetInt of the value, whatever its kind; `absent` when there is none.
    int32_t GetIntOr(std::string_view key, int32_t absent) const;

    // Replaces an old value. A null value stands for one that could not be made: it changes nothing and answers
    // kPdfOutOfMemory, so that `Set(key, MakeOwned<...>())` needs one check only.
    ResultCode Set(std::string_view key, Owned<CPdfObject> value);
    void Remove(std::string_view key);
    void Clear() { m_entries.Clear(); }

    // Sets a clone of each value of `other`. A stream that is held directly has no clone and is left out.
    ResultCode CopyFrom(const CPdfDictionary& other);
    Owned<CPdfDictionary> CloneDictionary() const;

    [[nodiscard]] bool Reserve(uint64_t count) { return m_entries.Reserve(count); }
    void Shrink() { m_entries.FreeExtra(); }

    PdfObjectKind GetType() const override { return PdfObjectKind::Dictionary; }
    Owned<CPdfObject> Clone() const override { return CloneDictionary(); }
    void SetOwner(PdfObjectHolder* holder) override;
    void Accept(CPdfObjectVisitor& visitor) override { visitor.VisitDictionary(*this); }

private:
    bool HasSameValue(const CPdfObject& other) const override;

    PdfOwnedKeyArray<CPdfObject> m_entries;
};
