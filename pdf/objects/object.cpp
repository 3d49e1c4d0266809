#include "pdf/objects/object.h"

#include "pdf/file/document.h"
#include "pdf/file/object_table.h"
#include "pdf/objects/stream.h"

bool CPdfObject::IsNumeric() const
{
    return IsIntegral() || GetType() == PdfObjectKind::Real;
}

bool CPdfObject::IsIntegral() const
{
    const PdfObjectKind kind = GetType();
    return kind == PdfObjectKind::Integer || kind == PdfObjectKind::Reference;
}

bool CPdfObject::IsEqual(const CPdfObject* other) const
{
    if (!other || other->IsProxy() != IsProxy())
        return false;
    return (IsProxy() || other->GetType() == GetType()) && HasSameValue(*other);
}

template <typename Class>
Class* CPdfObject::As(PdfObjectKind kind)
{
    CPdfObject* object = Resolve();
    return object && object->GetType() == kind ? static_cast<Class*>(object) : nullptr;
}

CPdfReal* CPdfObject::AsReal()
{
    return As<CPdfReal>(PdfObjectKind::Real);
}

CPdfInteger* CPdfObject::AsInteger()
{
    return As<CPdfInteger>(PdfObjectKind::Integer);
}

CPdfReference* CPdfObject::AsReference()
{
    return As<CPdfReference>(PdfObjectKind::Reference);
}

CPdfBoolean* CPdfObject::AsBoolean()
{
    return As<CPdfBoolean>(PdfObjectKind::Boolean);
}

CPdfNull* CPdfObject::AsNull()
{
    return As<CPdfNull>(PdfObjectKind::Null);
}

CPdfName* CPdfObject::AsName()
{
    return As<CPdfName>(PdfObjectKind::Name);
}

CPdfString* CPdfObject::AsString()
{
    return As<CPdfString>(PdfObjectKind::String);
}

CPdfArray* CPdfObject::AsArray()
{
    return As<CPdfArray>(PdfObjectKind::Array);
}

CPdfStream* CPdfObject::AsStream()
{
    return As<CPdfStream>(PdfObjectKind::Stream);
}

CPdfDictionary* CPdfObject::AsDictionary()
{
    CPdfObject* object = Resolve();
    if (!object)
        return nullptr;
    CPdfStream* stream = object->AsStream();
    return stream ? &stream->Dictionary() : object->As<CPdfDictionary>(PdfObjectKind::Dictionary);
}

bool CPdfObject::IsOwnerMarked() const
{
    return m_owner && m_owner->mark == PdfHolderMark::NotWritten;
}

PdfObjectHolder* CPdfObject::SetModified()
{
    if (m_owner)
        m_owner->modified = true;
    return m_owner;
}

CPdfDocument* CPdfObject::GetDocument() const
{
    return m_owner ? m_owner->GetDocument() : nullptr;
}

PdfCrossRefEntry* PdfObjectHolder::StoredEntry() const
{
    return entry && entry->redirect ? entry->redirect : entry;
}

CPdfDocument* PdfObjectHolder::GetDocument() const
{
    return entry ? entry->GetDocument() : nullptr;
}

ResultCode PdfObjectHolder::Load()
{
    if (object)
        return kOk;
    CPdfDocument* document = GetDocument();
    return document ? document->LoadObject(*this) : kPdfInternalError;
}

void PdfObjectHolder::Adopt(Owned<CPdfObject> loaded)
{
    // The owner comes first: another thread may use the object as soon as it is in place.
    loaded->SetOwner(this);
    object = std::move(loaded);
}
