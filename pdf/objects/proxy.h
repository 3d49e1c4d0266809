// The two forms of an indirect reference, "n g R".
#pragma once

#include "pdf/objects/object.h"

// Stands for an indirect object and loads it when first asked for anything but its identity. It owns nothing, and
// must not be used once its document has been emptied.
class CPdfObjectProxy final : public CPdfObject
{
public:
    explicit CPdfObjectProxy(PdfObjectHolder& holder) : CPdfObject(&holder) {}

    PdfObjectKind GetType() const override;
    bool IsProxy() const override { return true; }
    Owned<CPdfObject> Clone() const override;
    void SetOwner(PdfObjectHolder*) override {}
    void Accept(CPdfObjectVisitor& visitor) override { visitor.VisitProxy(*this); }
    void Unload() override;
    double GetReal() const override;
    int32_t GetInt() const override;
    int64_t GetInt64() const override;

private:
    CPdfObject* Resolve() const override;
    bool HasSameValue(const CPdfObject& other) const override { return other.Owner() == Owner(); }
};

// A reference that was parsed before there was an object table to look it up in.
class CPdfRefToken final : public CPdfObject
{
public:
    CPdfRefToken(uint32_t number, uint16_t generation) : m_number(number), m_generation(generation) {}

    uint32_t Number() const { return m_number; }
    PdfObjectKind GetType() const override { return PdfObjectKind::Token; }
    bool IsProxy() const override { return true; }
    bool IsToken() const override { return true; }
    Owned<CPdfObject> Clone() const override { return MakeOwned<CPdfRefToken>(m_number, m_generation); }
    void Accept(CPdfObjectVisitor&) override {}

private:
    bool HasSameValue(const CPdfObject&) const override { return false; }

    uint32_t m_number;
    uint16_t m_generation;
};

inline Owned<CPdfObjectProxy> MakeProxy(PdfObjectHolder& holder)
{
    return MakeOwned<CPdfObjectProxy>(holder);
}

// The indirect object that a proxy stands for; null for anything else, a reference token included.
inline PdfObjectHolder* PdfProxyTarget(const CPdfObject* object)
{
    return object && object->IsProxy() && !object->IsToken() ? object->Owner() : nullptr;
}
