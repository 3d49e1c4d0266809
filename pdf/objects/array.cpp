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
    RETURN_IF_FAILED(PdfAllocated(object && m_elements.Append(object.get())));
    object.release();
    SetModified();
    return kOk;
}

ResultCode CPdfArray::Insert(int32_t index, Owned<CPdfObject> object)
{
    RETURN_IF_FAILED(PdfAllocated(object));
    CPdfObject* const elements[] = {object.get()};
    RETURN_IF_FAILED(InsertRange(index, elements));
    object.release();
    return kOk;
}

ResultCode CPdfArray::SetAt(uint32_t index, Owned<CPdfObject> object)
{
    RETURN_IF_FAILED(PdfAllocated(object));
    if (index >= Count())
        return kPdfInvalidArgument;
    object->SetOwner(Owner());
    delete std::exchange(m_elements[index], object.release());
    SetModified();
    return kOk;
}

ResultCode CPdfArray::MoveFrom(CPdfArray& other, int32_t index)
{
    if (&other == this)
        return kPdfInvalidArgument;
    if (other.IsEmpty())
        return kOk;
    RETURN_IF_FAILED(InsertRange(index, other.m_elements.Span()));
    other.m_elements.Clear();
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

ResultCode CPdfArray::InsertRange(int32_t index, std::span<CPdfObject* const> objects)
{
    const uint32_t place = index < 0 ? Count() : static_cast<uint32_t>(index);
    if (place > Count())
        return kPdfInvalidArgument;
    RETURN_IF_FAILED(PdfAllocated(m_elements.InsertRange(place, objects)));
    for (CPdfObject* object : objects)
        object->SetOwner(Owner());
    SetModified();
    return kOk;
}

void CPdfArray::RemoveAt(int32_t index)
{
    const uint32_t place = index < 0 ? Count() - 1 : static_cast<uint32_t>(index);
    if (place >= Count())
        return;
    delete m_elements[place];
    m_elements.RemoveAt(place);
    SetModified();
}

void CPdfArray::Clear()
{
    for (CPdfObject* element : *this)
        delete element;
    m_elements.Clear();
}

ResultCode CPdfArray::ToDictionary(CPdfDictionary& dictionary)
{
    const uint32_t allPairs = Count() / 2;
    uint32_t pairs = 0;
    while (pairs < allPairs && !m_elements[2 * pairs]->IsProxy() && m_elements[2 * pairs]->AsName())
        ++pairs;
    const auto keyOf = [this](uint32_t pair) { return static_cast<const CPdfName*>(m_elements[2 * pair])->View(); };

    // Set in the dictionary's own order, every key goes to its end. Of equal keys the last still wins.
    CArray<uint32_t> order;
    RETURN_IF_FAILED(PdfAllocated(order.Resize(pairs) && dictionary.Reserve(uint64_t{dictionary.Count()} + pairs)));
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, [&](uint32_t a, uint32_t b) {
        const int keyOrder = PdfByteString_Compare(keyOf(a), keyOf(b));
        return keyOrder != 0 ? keyOrder < 0 : a < b;
    });

    const ScopeExit dropPairs([&] {
        for (CPdfObject* element : m_elements.Span().first(2 * pairs))
            delete element;
        m_elements.RemoveAt(0, 2 * pairs);
    });
    for (const uint32_t pair : order)
    {
        Owned<CPdfObject> value(std::exchange(m_elements[2 * pair + 1], nullptr));
        RETURN_IF_FAILED(dictionary.Set(keyOf(pair), std::move(value)));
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
