// ASCII85Decode (ISO 32000-1, 7.4.3).
#pragma once

#include "pdf/filters/bytewise_filter.h"

// Turns groups of five base-85 digits into four bytes: the inherited Read calls DecodeRun, which
// decodes whole groups while four bytes still fit.
class PdfAscii85Filter final : public PdfBytewiseFilter
{
public:
    using PdfBytewiseFilter::PdfBytewiseFilter;

    PdfFilterKind GetFilterKind() const override { return PdfFilterKind::Ascii85; }

private:
    ResultCode DecodeRun() override;
    ResultCode DecodeGroup();
    ResultCode NextDigit(uint8_t& character);
    void PutGroup(uint32_t value, uint32_t bytes);
};
