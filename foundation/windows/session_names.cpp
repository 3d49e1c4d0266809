#include "foundation/windows/session_names.h"

#include "foundation/md5.h"
#include "foundation/text/ascii.h"
#include "foundation/windows/handles.h"

namespace
{

constexpr const char* kReceiverNames[] = {"pdfLodger4", "pdfLodger4Tern", "pdfLodger4Varek", "pdfLodger4Orrin"};
constexpr std::string_view kBase41Digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_$%#&";
constexpr int kBase41Length = 6;
constexpr int32_t kDigestTextLength = sizeof(Md5Digest) / sizeof(uint32_t) * kBase41Length;
constexpr int32_t kLongestHashName = 41;
constexpr int32_t kLongestObjectName = 256;
constexpr size_t kDesktopTextSize = 256;

// Appends the name of a desktop or window station to a terminated text, unless it does not fit.
void AppendObjectName(HANDLE object, std::span<char> text)
{
    const std::span<char> room = text.subspan(std::strlen(text.data()));
    if (!GetUserObjectInformationA(object, UOI_NAME, room.data(), static_cast<DWORD>(room.size()), nullptr))
        room.front() = '\0';
    room.back() = '\0';
}

CStrBufA DesktopText()
{
    char text[kDesktopTextSize] = {};
    AppendObjectName(GetThreadDesktop(GetCurrentThreadId()), text);
    if (const size_t length = std::strlen(text); length + 1 < kDesktopTextSize)
        text[length] = '-';
    AppendObjectName(GetProcessWindowStation(), text);
    std::ranges::transform(text, text, [](char c) { return c == '\\' ? '-' : ToAsciiUpper(c); });
    return text;
}

UniqueHandle OpenUserToken()
{
    UniqueHandle token;
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, token.Put()) && GetLastError() == ERROR_NO_TOKEN)
        OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put());
    return token;
}

bool AppendSid(PSID sid, CStrBufA& text)
{
    uint64_t authority = 0;
    for (const BYTE byte : GetSidIdentifierAuthority(sid)->Value)
        authority = authority << 8 | byte;
    const char* format = authority > UINT32_MAX ? "%sS-%lu-0x%012I64x" : "%sS-%lu-%I64u";
    if (!StrBufFormatA(text, format, text.Text(), DWORD{SID_REVISION}, authority))
        return false;
    for (DWORD i = 0; i < *GetSidSubAuthorityCount(sid); ++i)
    {
        if (!StrBufFormatA(text, "%s-%lu", text.Text(), *GetSidSubAuthority(sid, i)))
            return false;
    }
    return true;
}

// These two append nothing when the system does not tell. False means exhausted memory: a name that lacked a part for
// that reason would not be the receiver's.
bool AppendSessionId(CStrBufA& text)
{
    DWORD session = 0;
    return !ProcessIdToSessionId(GetCurrentProcessId(), &session) ||
           StrBufFormatA(text, "%s[%d]-", text.Text(), session);
}

bool AppendUserSid(CStrBufA& text)
{
    const UniqueHandle token = OpenUserToken();
    struct
    {
        TOKEN_USER user;
        BYTE sid[SECURITY_MAX_SID_SIZE];
    } information;
    DWORD size = 0;
    const bool known = token && GetTokenInformation(token.Get(), TokenUser, &information, sizeof(information), &size) &&
                       IsValidSid(information.user.User.Sid);
    return !known || AppendSid(information.user.User.Sid, text);
}

// Empty for an empty text, and when memory is exhausted.
CStrBufA DigestText(const CStrBufA& text)
{
    CStrBufA digits;
    if (text.IsEmpty() || Failed(digits.Reserve(kDigestTextLength)))
        return digits;

    Md5Context md5;
    Md5Update(md5, AsBytes(text));
    Md5Final(md5);
    for (size_t offset = 0; offset < md5.digest.size(); offset += sizeof(uint32_t))
        Base41Encode(LoadLe<uint32_t>(&md5.digest[offset]), digits);
    return digits;
}

bool MakeName(CStrBufA& name, ReceiverRow row, const CStrBufA& suffix, int32_t longest)
{
    const auto index = static_cast<size_t>(row);
    if (index >= std::size(kReceiverNames) || suffix.IsEmpty() ||
        !StrBufFormatA(name, "%s-%s", kReceiverNames[index], suffix.Text()))
        return false;
    name.SetLength(std::min(name.Length(), longest));
    return true;
}

} // namespace

bool GetUserSidText(CStrBufA& text)
{
    text.Free();
    if (!AppendUserSid(text))
        text.Free();
    return !text.IsEmpty();
}

CStrBufA MakeSessionText()
{
    const CStrBufA desktop = DesktopText();
    CStrBufA text;
    if (desktop.IsEmpty() || !StrBufFormatA(text, "[%s]-", desktop.Text()) || !AppendSessionId(text) ||
        !AppendUserSid(text))
        text.Free();
    return text;
}

void Base41Encode(uint32_t value, CStrBufA& text)
{
    for (int i = 0; i < kBase41Length; ++i, value /= kBase41Digits.size())
        text.AppendChar(kBase41Digits[value % kBase41Digits.size()]);
}

bool MakeSessionObjectName(CStrBufA& name, ReceiverRow row)
{
    return MakeName(name, row, MakeSessionText(), kLongestObjectName);
}

bool MakeSessionHashName(CStrBufA& name, ReceiverRow row)
{
    return MakeName(name, row, DigestText(MakeSessionText()), kLongestHashName);
}
