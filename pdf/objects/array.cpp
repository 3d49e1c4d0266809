#include "pdf/objects/array.h"

#include "foundation/scope_exit.h"
#include "pdf/objects/dictionary.h"

#include <numeric>

bool CPdfArray::AllOfKind(PdfObjectKind kind) const
{
    return std::ranges::all_of(*this, [kind](const CPdfObject* element) { return element->GetType() == kind; });
}

ResultCode CPdfArray::Add(Owned<CPdfObject> object)
{
    RETURN_IF_FAILED(PdfAllocated(m_elements.Append(std::move(object))));
    SetModified();
    return kOk;
}

ResultCode CPdfArray::Insert(int32_t index, Owned<CPdfObject> object)
{
    RETURN_IF_FAILED(PdfAllocated(object));
    const std::optional<uint32_t> place = InsertionPlace(index);
    if (!place)
        return kPdfInvalidArgument;
    RETURN_IF_FAILED(PdfAllocated(m_elements.InsertAt(*place, std::move(object))));
    AdoptRange(*place, 1);
    return kOk;
}

ResultCode CPdfArray::SetAt(uint32_t index, Owned<CPdfObject> object)
{
    RETURN_IF_FAILED(PdfAllocated(object));
    if (index >= Count())
        return kPdfInvalidArgument;
    object->SetOwner(Owner());
    m_elements.Replace(index, std::move(object));
    SetModified();
    return kOk;
}

ResultCode CPdfArray::MoveFrom(CPdfArray& other, int32_t index)
{
    if (&other == this)
        return kPdfInvalidArgument;
    if (other.IsEmpty())
        return kOk;
    const std::optional<uint32_t> place = InsertionPlace(index);
    if (!place)
        return kPdfInvalidArgument;
    const uint32_t count = other.Count();
    RETURN_IF_FAILED(PdfAllocated(m_elements.InsertFrom(*place, other.m_elements)));
    AdoptRange(*place, count);
    other.SetModified();
    return kOk;
}

ResultCode CPdfArray::InsertClones(const CPdfArray& other, int32_t index)
{
    CPdfArray clones;
    for (const CPdfObject* element : other)
    {
        if (element->CanClone())
            RETURN_IF_FAILED(clones.Add(element->Clone()));
    }
    return MoveFrom(clones, index);
}

std::optional<uint32_t> CPdfArray::InsertionPlace(int32_t index) const
{
    const uint32_t place = index < 0 ? Count() : static_cast<uint32_t>(index);
    return place <= Count() ? std::optional(place) : std::nullopt;
}

void CPdfArray::AdoptRange(uint32_t first, uint32_t count)
{
    for (uint32_t i = first; i < first + count; ++i)
        m_elements[i].SetOwner(Owner());
    SetModified();
}

void CPdfArray::RemoveAt(int32_t index)
{
    const uint32_t place = index < 0 ? Count() - 1 : static_cast<uint32_t>(index);
    if (m_elements.RemoveAt(place))
        SetModified();
}

ResultCode CPdfArray::ToDictionary(CPdfDictionary& dictionary)
{
    const uint32_t allPairs = Count() / 2;
    uint32_t pairs = 0;
    while (pairs < allPairs && !m_elements[2 * pairs].IsProxy() && m_elements[2 * pairs].AsName())
        ++pairs;
    if (pairs == 0)
        return allPairs == 0 ? kOk : kPdfInvalidObjectStructure;
    const uint32_t rest = Count() - 2 * pairs;
    const auto keyOf = [this](uint32_t pair) { return static_cast<const CPdfName&>(m_elements[2 * pair]).View(); };

    // The pairs go behind the elements that stay, the largest key first, so that each taken from the end goes to the
    // dictionary's end. Of equal keys the last is set last, and wins.
    CArray<uint32_t> pairOrder;
    RETURN_IF_FAILED(PdfAllocated(pairOrder.Resize(pairs) && dictionary.Reserve(uint64_t{dictionary.Count()} + pairs)));
    std::iota(pairOrder.begin(), pairOrder.end(), 0);
    std::ranges::sort(pairOrder, [&](uint32_t a, uint32_t b) {
        const int keyOrder = PdfByteString_Compare(keyOf(a), keyOf(b));
        return keyOrder != 0 ? keyOrder > 0 : a > b;
    });
    RETURN_IF_FAILED(PdfAllocated(m_elements.Reorder([&](uint32_t place) {
        if (place < rest)
            return 2 * pairs + place;
        return 2 * pairOrder[(place - rest) / 2] + (place - rest) % 2;
    })));

    const ScopeExit dropPairs([&] { m_elements.Truncate(rest); });
    while (Count() > rest)
    {
        Owned<CPdfObject> value = m_elements.Take(Count() - 1);
        const Owned<CPdfObject> key = m_elements.Take(Count() - 1);
        RETURN_IF_FAILED(dictionary.Set(static_cast<const CPdfName&>(*key).View(), std::move(value)));
    }
    return pairs == allPairs ? kOk : kPdfInvalidObjectStructure;
}

Owned<CPdfObject> CPdfArray::Clone() const
{
    auto clone = MakeOwned<CPdfArray>();
    return clone && Succeeded(clone->InsertClones(*this)) ? std::move(clone) : nullptr;
}

void CPdfArray::SetOwner(PdfObjectHolder* holder)
{
    CPdfObject::SetOwner(holder);
    for (CPdfObject* element : *this)
        element->SetOwner(holder);
}

bool CPdfArray::HasSameValue(const CPdfObject& other) const
{
    return std::ranges::equal(*this, static_cast<const CPdfArray&>(other),
                              [](const CPdfObject* a, const CPdfObject* b) { return a->IsEqual(b); });
}
