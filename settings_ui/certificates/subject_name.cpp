#include "settings_ui/certificates/subject_name.h"

#include "foundation/text/conversion.h"
#include "settings_ui/certificates/crypto_api.h"

namespace
{

constexpr wchar_t kFirstNonAscii = 0x80;
constexpr std::wstring_view kPrintableCharacters =
    L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 '()+,-./:=?";

DWORD StringTypeFor(std::wstring_view text)
{
    return text.find_first_not_of(kPrintableCharacters) == text.npos ? CERT_RDN_PRINTABLE_STRING : CERT_RDN_BMP_STRING;
}

struct Attribute
{
    const char* oid;
    const CStrBufW& text;
    DWORD type = StringTypeFor(text);
    CStrBufA ascii = StrBufWideToAnsi(text);

    CERT_RDN_ATTR Describe() const
    {
        const ByteSpan wide(reinterpret_cast<const uint8_t*>(text.Text()), text.Length() * sizeof(wchar_t));
        const ByteSpan value = type == CERT_RDN_BMP_STRING ? wide : AsBytes(ascii.View());
        return {const_cast<char*>(oid), type, {static_cast<DWORD>(value.size()), const_cast<BYTE*>(value.data())}};
    }
};

} // namespace

ByteBuffer EncodeSubjectName(const SubjectName& subject)
{
    if (std::ranges::any_of(subject.email.View(), [](wchar_t c) { return c >= kFirstNonAscii; }))
        return {};
    const Attribute attributes[] = {
        {szOID_COMMON_NAME, subject.commonName},         {szOID_ORGANIZATIONAL_UNIT_NAME, subject.organizationUnit},
        {szOID_ORGANIZATION_NAME, subject.organization}, {szOID_RSA_emailAddr, subject.email, CERT_RDN_IA5_STRING},
        {szOID_COUNTRY_NAME, subject.country},
    };
    CERT_RDN_ATTR present[std::size(attributes)];
    CERT_RDN relativeName = {0, present};
    for (const Attribute& attribute : attributes)
    {
        if (attribute.text.IsEmpty())
            continue;
        if (attribute.ascii.IsEmpty())
            return {};
        present[relativeName.cRDNAttr++] = attribute.Describe();
    }
    const CERT_NAME_INFO name = {1, &relativeName};
    return EncodeObject(X509_NAME, &name);
}
