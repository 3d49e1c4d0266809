#include "pdf/objects/proxy.h"

CPdfObject* CPdfObjectProxy::Resolve() const
{
    return Failed(Owner()->Load()) ? nullptr : Owner()->object.get();
}

PdfObjectKind CPdfObjectProxy::GetType() const
{
    const CPdfObject* object = Resolve();
    return object ? object->GetType() : PdfObjectKind::Unloadable;
}

Owned<CPdfObject> CPdfObjectProxy::Clone() const
{
    return MakeProxy(*Owner());
}

void CPdfObjectProxy::Unload()
{
    Owner()->object.reset();
}

double CPdfObjectProxy::GetReal() const
{
    const CPdfObject* object = Resolve();
    return object ? object->GetReal() : kNoReal;
}

int32_t CPdfObjectProxy::GetInt() const
{
    const CPdfObject* object = Resolve();
    return object ? object->GetInt() : kNoInt;
}

int64_t CPdfObjectProxy::GetInt64() const
{
    const CPdfObject* object = Resolve();
    return object ? object->GetInt64() : kNoInt64;
}
