// The simple PDF values: null, integers of 32 and 64 bits, reals and booleans.
#pragma once

#include "pdf/objects/object.h"

class CPdfNull final : public CPdfObject
{
public:
    PdfObjectKind GetType() const override { return PdfObjectKind::Null; }
    Owned<CPdfObject> Clone() const override { return MakeOwned<CPdfNull>(); }
    void Accept(CPdfObjectVisitor& visitor) override { visitor.VisitNull(*this); }

private:
    bool HasSameValue(const CPdfObject&) const override { return true; }
};

template <typename Class, PdfObjectKind Kind, typename T>
class CPdfScalar : public CPdfObject
{
public:
    explicit CPdfScalar(T value = {}) : m_value(value) {}

    T Value() const { return m_value; }
    PdfObjectKind GetType() const override { return Kind; }
    Owned<CPdfObject> Clone() const override { return MakeOwned<Class>(m_value); }

private:
    bool HasSameValue(const CPdfObject& other) const override
    {
        return m_value == static_cast<const CPdfScalar&>(other).m_value;
    }

    T m_value;
};

class CPdfBoolean final : public CPdfScalar<CPdfBoolean, PdfObjectKind::Boolean, bool>
{
public:
    using CPdfScalar::CPdfScalar;

    void Accept(CPdfObjectVisitor& visitor) override { visitor.VisitBoolean(*this); }
};

class CPdfInteger final : public CPdfScalar<CPdfInteger, PdfObjectKind::Integer, int32_t>
{
public:
    using CPdfScalar::CPdfScalar;

    void Accept(CPdfObjectVisitor& visitor) override { visitor.VisitInteger(*this); }
    double GetReal() const override { return Value(); }
    int32_t GetInt() const override { return Value(); }
    int64_t GetInt64() const override { return Value(); }
};

class CPdfReal final : public CPdfScalar<CPdfReal, PdfObjectKind::Real, double>
{
public:
    using CPdfScalar::CPdfScalar;

    void Accept(CPdfObjectVisitor& visitor) override { visitor.VisitReal(*this); }
    double GetReal() const override { return Value(); }

    // Truncates. What does not fit gives INT32_MIN, as the processor's own conversion does.
    int32_t GetInt() const override
    {
        return Value() > INT32_MIN && Value() < INT32_MAX + 1.0 ? static_cast<int32_t>(Value()) : INT32_MIN;
    }
};

// A 64-bit integer, written as a plain decimal number. One that is small enough is read back as a CPdfInteger.
class CPdfReference final : public CPdfScalar<CPdfReference, PdfObjectKind::Reference, int64_t>
{
public:
    using CPdfScalar::CPdfScalar;

    // The low and the high half.
    CPdfReference(uint32_t number, uint32_t generation)
        : CPdfScalar(static_cast<int64_t>(uint64_t{generation} << 32 | number))
    {
    }

    void Accept(CPdfObjectVisitor& visitor) override { visitor.VisitReference(*this); }
    double GetReal() const override { return static_cast<double>(Value()); }
    int32_t GetInt() const override { return static_cast<int32_t>(Value()); }
    int64_t GetInt64() const override { return Value(); }
};
