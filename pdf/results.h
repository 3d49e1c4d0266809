// The result codes of the PDF object library, facility "PDF Structure 40".
#pragma once

#include "foundation/result.h"

inline constexpr ResultCode kPdfInvalidArgument{0x82140001};
inline constexpr ResultCode kPdfInvalidFileFormat{0x82140002};
inline constexpr ResultCode kPdfInternalError{0x82140011};
inline constexpr ResultCode kPdfStreamCorrupted{0x82140017};
inline constexpr ResultCode kPdfAborted{0x821401F4};
inline constexpr ResultCode kPdfOutOfMemory{0x821403E8};
inline constexpr ResultCode kPdfNotImplemented{0x821404B0};
inline constexpr ResultCode kPdfPropertyNotSet{0x82142716};
inline constexpr ResultCode kPdfInvalidPropertyType{0x82142717};
inline constexpr ResultCode kPdfInvalidPropertyValue{0x82142718};
inline constexpr ResultCode kPdfEndOfData{0x821427A4};
inline constexpr ResultCode kPdfInvalidObjectStructure{0x821427AB};
inline constexpr ResultCode kPdfDocumentEncrypted{0x821427AD};
inline constexpr ResultCode kPdfInvalidXref{0x821427B1};
inline constexpr ResultCode kPdfXrefNotFound{0x821427B3};
inline constexpr ResultCode kPdfDocumentNotRead{0x821427B5};
inline constexpr ResultCode kPdfInvalidObjectNumber{0x821427B6};
inline constexpr ResultCode kPdfInvalidObjectStream{0x821427B9};
inline constexpr ResultCode kPdfLoadCycle{0x821427BE};
inline constexpr ResultCode kPdfIncompleteXref{0x821427BF};

// A failure with its severity lowered to a warning; anything else as it is.
constexpr ResultCode AsWarning(ResultCode code)
{
    return Failed(code) ? MakeResult(Severity::Warning, FacilityOf(code), NumberOf(code)) : code;
}

// The data ended, but what was read up to there is usable.
inline constexpr ResultCode kPdfEndOfDataWarning = AsWarning(kPdfEndOfData);

// For the operations that tell by a bool or a pointer whether they got their memory.
template <typename Outcome>
constexpr ResultCode PdfAllocated(const Outcome& outcome)
{
    return outcome ? kOk : kPdfOutOfMemory;
}

constexpr bool PdfIsOutOfMemory(ResultCode code)
{
    return Failed(code) && FacilityOf(code) != Facility::OperatingSystem && NumberOf(code) == NumberOf(kPdfOutOfMemory);
}

// A failure of the disk or the system, as opposed to one of the data.
constexpr bool PdfIsReadError(ResultCode code)
{
    return Failed(code) && (FacilityOf(code) == Facility::OperatingSystem || FacilityOf(code) == Facility::Io);
}

constexpr bool PdfIsNoFaultOfTheData(ResultCode code)
{
    return PdfIsOutOfMemory(code) || PdfIsReadError(code);
}

// The load failures that stand for one broken object in an otherwise usable file.
constexpr bool PdfIsDamagedObjectError(ResultCode code)
{
    const ResultCode error = MakeResult(Severity::Error, FacilityOf(code), NumberOf(code));
    return error == kPdfInvalidObjectStructure || error == kPdfInvalidObjectNumber || error == kPdfInvalidObjectStream;
}

void RegisterPdfFacility();
void UnregisterPdfFacility();
