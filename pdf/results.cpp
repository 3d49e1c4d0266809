#include "pdf/results.h"

#include "foundation/result_registry.h"

namespace
{

constexpr ResultMessage kMessages[] = {
    {NumberOf(kPdfPropertyNotSet), "Required property is not set"},
    {NumberOf(kPdfInvalidPropertyType), "Invalid property type"},
    {NumberOf(kPdfInvalidPropertyValue), "Invalid property value"},
    {0x271C, "Invalid PS operator"},
    {0x271D, "Not enough data in stream"},
    {NumberOf(kPdfStreamCorrupted), "Stream corrupted"},
    {0x271E, "Invalid color space"},
    {0x2787, "Unknown operator"},
    {0x2788, "Invalid content state"},
    {0x2789, "Invalid operator stack"},
    {NumberOf(kPdfEndOfData), "End of data while parsing"},
    {0x27A5, "Error parsing token"},
    {0x27A6, "End of data while parsing token"},
    {0x27A8, "No password set"},
    {0x27AA, "Wrong password"},
    {NumberOf(kPdfInvalidObjectStructure), "Invalid object structure"},
    {0x27AC, "Invalid encryption dictionary"},
    {NumberOf(kPdfDocumentEncrypted), "Document is encrypted"},
    {0x27AE, "Document is NOT encrypted"},
    {NumberOf(kPdfInvalidXref), "Invalid reference table (xref)"},
    {NumberOf(kPdfXrefNotFound), "Reference table (xref) not found"},
    {NumberOf(kPdfDocumentNotRead), "Document is not read"},
    {NumberOf(kPdfInvalidObjectNumber), "Invalid object number"},
    {NumberOf(kPdfInvalidObjectStream), "Invalid object stream (ObjStm)"},
    {0x27BD, "Unknown/unsupported security handler"},
    {NumberOf(kPdfLoadCycle), "Cycle object load detected"},
    {NumberOf(kPdfIncompleteXref), "Incomplete reference table (xref)"},
};

} // namespace

void RegisterPdfFacility()
{
    RegisterResultFacility(Facility::PdfStructure, kMessages, "PDF Structure 40");
}

void UnregisterPdfFacility()
{
    UnregisterResultFacility(Facility::PdfStructure);
}
