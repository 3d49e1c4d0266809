// The result codes of the PDF object library, facility "PDF Structure 40".
#pragma once

#include "foundation/result.h"

inline constexpr FacilityCodes kPdfCodes{Facility::PdfStructure};

inline constexpr ResultCode kPdfInvalidArgument = kPdfCodes.Error(CommonCode::InvalidArgument);
inline constexpr ResultCode kPdfInvalidFileFormat = kPdfCodes.Error(CommonCode::InvalidFileFormat);
inline constexpr ResultCode kPdfInternalError = kPdfCodes.Error(CommonCode::InternalError);
inline constexpr ResultCode kPdfStreamCorrupted = kPdfCodes.Error(CommonCode::CompressionError);
inline constexpr ResultCode kPdfAborted = kPdfCodes.Error(CommonCode::Aborted);
inline constexpr ResultCode kPdfOutOfMemory = kPdfCodes.Error(CommonCode::OutOfMemory);
inline constexpr ResultCode kPdfNotImplemented = kPdfCodes.Error(CommonCode::NotImplemented);
inline constexpr ResultCode kPdfPropertyNotSet = kPdfCodes.Error(0x2716);
inline constexpr ResultCode kPdfInvalidPropertyType = kPdfCodes.Error(0x2717);
inline constexpr ResultCode kPdfInvalidPropertyValue = kPdfCodes.Error(0x2718);
inline constexpr ResultCode kPdfEndOfData = kPdfCodes.Error(0x27A4);
inline constexpr ResultCode kPdfInvalidObjectStructure = kPdfCodes.Error(0x27AB);
inline constexpr ResultCode kPdfDocumentEncrypted = kPdfCodes.Error(0x27AD);
inline constexpr ResultCode kPdfInvalidXref = kPdfCodes.Error(0x27B1);
inline constexpr ResultCode kPdfXrefNotFound = kPdfCodes.Error(0x27B3);
inline constexpr ResultCode kPdfDocumentNotRead = kPdfCodes.Error(0x27B5);
inline constexpr ResultCode kPdfInvalidObjectNumber = kPdfCodes.Error(0x27B6);
inline constexpr ResultCode kPdfInvalidObjectStream = kPdfCodes.Error(0x27B9);
inline constexpr ResultCode kPdfLoadCycle = kPdfCodes.Error(0x27BE);
inline constexpr ResultCode kPdfIncompleteXref = kPdfCodes.Error(0x27BF);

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
