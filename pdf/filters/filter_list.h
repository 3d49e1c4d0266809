// The filters that a stream dictionary names, with their parameters, whichever of the allowed forms it uses.
#pragma once

#include "pdf/objects/dictionary.h"

class PdfFilterList
{
public:
    explicit PdfFilterList(const CPdfDictionary& dictionary);

    uint32_t Count() const;

    // Null for an element that is not a name.
    const CPdfName* NameAt(uint32_t index) const;

    // Null when the filter has none.
    const CPdfObject* ParametersAt(uint32_t index) const;

    // Data whose filters are not all names is delivered undecoded.
    bool IsUsable() const;

    // There must be no parameters, or a set for each filter; unless `exact`, there may be more.
    ResultCode CheckParameters(bool exact) const;

    bool StartsWithCrypt() const { return PdfIsName(NameAt(0), "Crypt"); }

private:
    const CPdfObject* m_filters;
    const CPdfObject* m_parameters;
};
