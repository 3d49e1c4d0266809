// RunLengthDecode (ISO 32000-1, 7.4.5).
#pragma once

#include "pdf/filters/bytewise_filter.h"

// Adds only the run format to the base class, which supplies the bytes and collects the output.
class PdfRunLengthFilter final : public PdfBytewiseFilter
{
public:
    using PdfBytewiseFilter::PdfBytewiseFilter;

    PdfFilterKind GetFilterKind() const override { return PdfFilterKind::RunLength; }

private:
    ResultCode DecodeRun() override;
};
