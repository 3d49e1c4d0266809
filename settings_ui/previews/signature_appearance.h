// What a visible signature says, and how its box is shared between the graphic and the text.
#pragma once

#include "foundation/flags.h"
#include "foundation/text/str_buf.h"
#include "ui/window/geometry.h"

#include <optional>

// The key "DigiSig.ShowFlags".
enum class SignatureTexts : uint32_t
{
    None = 0,
    Name = 0x1,
    Date = 0x2,
    Location = 0x4,
    Reason = 0x8,
    DistinguishedName = 0x10,
    Labels = 0x20,
};
DEFINE_FLAG_OPERATORS(SignatureTexts)

// The key "DigiSig.Graphic".
enum class SignatureGraphic : int32_t
{
    None,
    Image,
    Name,
};

struct SignatureAppearance
{
    SignatureTexts shown = SignatureTexts::None;
    SignatureGraphic graphic = SignatureGraphic::None;
    bool hasCertificate = false;
    CStrBufW name;
    CStrBufW distinguishedName;
    CStrBufW reason;
    CStrBufW location;
    CStrBufW date;
};

// At least one of the parts is there.
struct SignatureLayout
{
    std::optional<RECT> graphic;
    std::optional<RECT> text;
};

SignatureLayout LayOutSignature(const SignatureAppearance& appearance, const RECT& box, bool hasPicture);

// Never empty: without a line to show it names the signer.
CStrBufW ComposeSignatureText(const SignatureAppearance& appearance);

// "2024.01.31 09:05:00 +01'00'". The bias is UTC less the local time, in minutes.
CStrBufW FormatSignatureDate(const SYSTEMTIME& localTime, LONG bias);
CStrBufW CurrentSignatureDate();
