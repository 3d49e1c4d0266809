// The PDF array. It owns its elements, none of which is null.
#pragma once

#include "foundation/memory/owned_array.h"
#include "pdf/objects/object.h"

#include <optional>

// The operations that take an object treat null as one that could not be made: they change nothing and answer
// kPdfOutOfMemory. An index outside the array changes nothing and answers kPdfInvalidArgument.
class CPdfArray final : public CPdfObject
{
public:
    static constexpr int32_t kEnd = -1;

    uint32_t Count() const { return m_elements.Count(); }
    bool IsEmpty() const { return m_elements.IsEmpty(); }
    CPdfObject* GetAt(uint32_t index) const { return index < Count() ? &m_elements[index] : nullptr; }
    CPdfObject* const* begin() const { return m_elements.begin(); }
    CPdfObject* const* end() const { return m_elements.end(); }
    bool AllOfKind(PdfObjectKind kind) const;

    // Unlike the others, Add does not pass the array's owner on to the object.
    ResultCode Add(Owned<CPdfObject> object);
    ResultCode Insert(int32_t index, Owned<CPdfObject> object);
    ResultCode SetAt(uint32_t index, Owned<CPdfObject> object);
    ResultCode MoveFrom(CPdfArray& other, int32_t index = kEnd);

    // A stream that is held directly has no clone and is left out.
    ResultCode InsertClones(const CPdfArray& other, int32_t index = kEnd);

    // kEnd removes the last element.
    void RemoveAt(int32_t index);
    void Clear() { m_elements.Clear(); }
    void Shrink() { m_elements.FreeExtra(); }

    // Moves the pairs of a name and a value into `dictionary`; an odd last element stays. Stops with
    // kPdfInvalidObjectStructure at a key that is not a direct name.
    ResultCode ToDictionary(CPdfDictionary& dictionary);

    PdfObjectKind GetType() const override { return PdfObjectKind::Array; }
    Owned<CPdfObject> Clone() const override;
    void SetOwner(PdfObjectHolder* holder) override;
    void Accept(CPdfObjectVisitor& visitor) override { visitor.VisitArray(*this); }

private:
    bool HasSameValue(const CPdfObject& other) const override;
    // Where `index` puts a new element; none beyond the end.
    std::optional<uint32_t> InsertionPlace(int32_t index) const;
    void AdoptRange(uint32_t first, uint32_t count);

    COwnedArray<CPdfObject> m_elements;
};
