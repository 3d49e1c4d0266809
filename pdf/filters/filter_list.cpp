/*
 * Gives access by index to the filters and parameters of a stream dictionary, whether they are
 * single objects or arrays. The constructor only looks up the two entries and keeps plain pointers
 * to them, so the dictionary must outlive the list.
 */
#include "pdf/filters/filter_list.h"

#include "pdf/objects/array.h"

namespace
{

// The full key wins when both are present.
const CPdfObject* GetEither(const CPdfDictionary& dictionary, std::string_view key, std::string_view abbreviation)
{
    const CPdfObject* value = dictionary.Get(key);
    return value ? value : dictionary.Get(abbreviation);
}

// A single object stands for a list of one.
uint32_t CountOf(const CPdfObject* list)
{
    if (!list)
        return 0;
    const CPdfArray* array = list->AsArray();
    return array ? array->Count() : 1;
}

const CPdfObject* ElementOf(const CPdfObject* list, uint32_t index)
{
    // This also catches a null list, whose count is 0, before it is used below.
    if (index >= CountOf(list))
        return nullptr;
    const CPdfArray* array = list->AsArray();
    return array ? array->GetAt(index) : list;
}

} // namespace

PdfFilterList::PdfFilterList(const CPdfDictionary& dictionary)
    : m_filters(GetEither(dictionary, "Filter", "F")), m_parameters(GetEither(dictionary, "DecodeParms", "DP"))
{
}

uint32_t PdfFilterList::Count() const
{
    return CountOf(m_filters);
}

const CPdfName* PdfFilterList::NameAt(uint32_t index) const
{
    const CPdfObject* filter = ElementOf(m_filters, index);
    return filter ? filter->AsName() : nullptr;
}

const CPdfObject* PdfFilterList::ParametersAt(uint32_t index) const
{
    return ElementOf(m_parameters, index);
}

bool PdfFilterList::IsUsable() const
{
    const CPdfArray* array = m_filters ? m_filters->AsArray() : nullptr;
    // The first test turns down a missing entry, an empty array and a single object that is no
    // name; the second covers the other elements of an array.
    return NameAt(0) && (!array || array->AllOfKind(PdfObjectKind::Name));
}

ResultCode PdfFilterList::CheckParameters(bool exact) const
{
    if (!m_parameters || m_parameters->AsNull())
        return kOk;
    const PdfObjectKind kind = m_parameters->GetType();
    if (kind != PdfObjectKind::Dictionary && kind != PdfObjectKind::Array)
        return kPdfInvalidPropertyType;
    const uint32_t sets = CountOf(m_parameters);
    // With two filters, no sets or two sets pass, one fails, and three pass only if `exact` is
    // false. A lone dictionary counts as one set.
    return sets == 0 || sets == Count() || (sets > Count() && !exact) ? kOk : kPdfInvalidPropertyValue;
}
