#include "pdf/objects/dictionary.h"

CPdfDictionary* CPdfDictionary::GetDictionary(std::string_view key) const
{
    CPdfObject* value = Get(key);
    return value ? value->AsDictionary() : nullptr;
}

CPdfArray* CPdfDictionary::GetArray(std::string_view key) const
{
    CPdfObject* value = Get(key);
    return value ? value->AsArray() : nullptr;
}

int32_t CPdfDictionary::GetIntOr(std::string_view key, int32_t absent) const
{
    const CPdfObject* value = Get(key);
    return value ? value->GetInt() : absent;
}

ResultCode CPdfDictionary::Set(std::string_view key, Owned<CPdfObject> value)
{
    CPdfObject* stored = m_entries.Set(key, std::move(value));
    RETURN_IF_FAILED(PdfAllocated(stored));
    // The parser builds from the inside out; walking each finished part again at every level would be quadratic.
    if (stored->Owner() != Owner())
        stored->SetOwner(Owner());
    SetModified();
    return kOk;
}

void CPdfDictionary::Remove(std::string_view key)
{
    if (m_entries.Remove(key))
        SetModified();
}

ResultCode CPdfDictionary::CopyFrom(const CPdfDictionary& other)
{
    RETURN_IF_FAILED(PdfAllocated(Reserve(uint64_t{Count()} + other.Count())));
    for (const Entry& entry : other)
    {
        if (entry.value->CanClone())
            RETURN_IF_FAILED(Set(entry.Key(), entry.value->Clone()));
    }
    return kOk;
}

Owned<CPdfDictionary> CPdfDictionary::CloneDictionary() const
{
    auto clone = MakeOwned<CPdfDictionary>();
    return clone && Succeeded(clone->CopyFrom(*this)) ? std::move(clone) : nullptr;
}

void CPdfDictionary::SetOwner(PdfObjectHolder* holder)
{
    CPdfObject::SetOwner(holder);
    for (const Entry& entry : *this)
        entry.value->SetOwner(holder);
}

bool CPdfDictionary::HasSameValue(const CPdfObject& other) const
{
    return std::ranges::equal(*this, static_cast<const CPdfDictionary&>(other), [](const Entry& a, const Entry& b) {
        return a.Key() == b.Key() && a.value->IsEqual(b.value);
    });
}
