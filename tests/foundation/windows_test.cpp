/*
 * Checks the code that leans on Windows: names shared between processes, certificates, registry
 * texts, folder macros, version texts, modules and drawing. Most expected values are worked out
 * independently, from the process token, from fixtures or by decoding the result. Some cases act
 * on the real system: they write a key under HKEY_CURRENT_USER and change the environment of the
 * test process.
 */
#include "foundation/md5.h"
#include "foundation/windows/certificates.h"
#include "foundation/windows/com.h"
#include "foundation/windows/folders.h"
#include "foundation/windows/gdi.h"
#include "foundation/windows/modules.h"
#include "foundation/windows/registry.h"
#include "foundation/windows/session_names.h"
#include "tests/support/allocations.h"
#include "tests/support/files.h"

#include <sddl.h>

using namespace std::literals;

TEST_CASE("the names shared with the receiver are built from desktop, logon and user")
{
    UniqueHandle token;
    REQUIRE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put()));
    // The system puts the SID behind the structure in the same buffer, and User.Sid points to it.
    // The further elements are its room.
    TOKEN_USER user[16];
    DWORD size = 0;
    REQUIRE(GetTokenInformation(token.Get(), TokenUser, user, sizeof(user), &size));
    UniqueLocal<char> sid;
    REQUIRE(ConvertSidToStringSidA(user->User.Sid, sid.Put()));
    DWORD logon = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &logon);
    const std::string identity = "[DEFAULT-WINSTA0]-[" + std::to_string(logon) + "]-" + sid.Get();

    CStrBufA name;
    REQUIRE(MakeSessionObjectName(name, ReceiverRow::Varek));
    CHECK(name.Text() == "pdfLodger4Varek-" + identity);
    // A row outside the table gives no name.
    CHECK_FALSE(MakeSessionHashName(name, ReceiverRow{4}));
    CHECK_FALSE(MakeSessionHashName(name, ReceiverRow{-1}));

    // Read back as base 41, the digits are the identity's digest.
    REQUIRE(MakeSessionHashName(name, ReceiverRow::Varek));
    // A prefix of 16 characters and 24 digits.
    REQUIRE(name.Length() == 40);
    CHECK(name.View().starts_with("pdfLodger4Varek-"));
    std::array<uint32_t, 4> words{};
    // Each 32-bit word takes six digits, the lowest first, so the loop runs backwards. Six are
    // needed because 41^5 is only 115856201, while 41^6 = 4750104241 exceeds 2^32.
    for (int i = 23; i >= 0; --i)
        words[i / 6] = words[i / 6] * 41 + "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_$%#&"sv.find(name[16 + i]);
    Md5Context md5;
    Md5Update(md5, AsBytes(identity));
    CHECK(std::bit_cast<Md5Digest>(words) == Md5GetDigest(md5));
}

TEST_CASE("exhausted memory gives no name for the receiver rather than a wrong one")
{
    for (const auto makeName : {MakeSessionObjectName, MakeSessionHashName})
    {
        CStrBufA expected;
        REQUIRE(makeName(expected, ReceiverRow::Varek));
        test::ForEachFailingAllocation([&] {
            CStrBufA name;
            // A name must be the right one, and a refusal counts only if an allocation did fail in
            // this round.
            CHECK((makeName(name, ReceiverRow::Varek) ? name.View() == expected.View()
                                                      : test::FailingAllocation::HasFailed()));
        });
    }
}

TEST_CASE("a certificate is found by the hash that openssl prints")
{
    const test::Bytes encoded = test::ReadFixture("certificate.der");
    const UniqueCertStore store(CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr));
    REQUIRE(CertAddEncodedCertificateToStore(store.Get(), X509_ASN_ENCODING, encoded.data(),
                                             static_cast<DWORD>(encoded.size()), CERT_STORE_ADD_NEW, nullptr));
    const test::Bytes fingerprint = test::ReadFixture("certificate.sha1");
    const UniqueCertificate certificate = FindCertByHash(store.Get(), fingerprint);
    REQUIRE(certificate);

    test::Bytes hash(20, 0xFF);
    // A buffer of 10 bytes is too small: the answer is the size needed, and the buffer stays
    // untouched.
    CHECK(GetCertHash(certificate.Get(), MutableByteSpan(hash).first(10)) == 20);
    CHECK(hash == test::Bytes(20, 0xFF));
    CHECK(GetCertHash(certificate.Get(), hash) == 20);
    CHECK(hash == fingerprint);
    CHECK(GetCertNameAttr(certificate.Get(), szOID_ORGANIZATION_NAME).View() == L"Example Ltd"sv);
    // An attribute that the certificate lacks gives an empty text, not an error.
    CHECK(GetCertNameAttr(certificate.Get(), szOID_COUNTRY_NAME).IsEmpty());
}

TEST_CASE("a registry text has its true length")
{
    UniqueRegKey key;
    REQUIRE(RegCreateKeyW(HKEY_CURRENT_USER, L"Software\\QuilletTests", key.Put()) == ERROR_SUCCESS);
    // The size is in bytes and is stored as given, so a value can be written with or without its
    // terminator.
    const auto roundTrip = [&](DWORD type, const wchar_t* text, DWORD size) {
        RegSetValueExW(key.Get(), L"Value", 0, type, reinterpret_cast<const BYTE*>(text), size);
        return std::wstring(ReadRegStringValue(key.Get(), L"Value"));
    };
    // Four units of two bytes, the terminator included, which must not count as a part of the
    // text.
    CHECK(roundTrip(REG_SZ, L"abc", 8) == L"abc");
    // Six bytes are only the first three letters, with no terminator stored. The reader has to end
    // the text itself.
    CHECK(roundTrip(REG_SZ, L"abcdef", 6) == L"abc");
    CHECK(roundTrip(REG_SZ, L"x", 0) == L"");
    CHECK(roundTrip(REG_EXPAND_SZ, L"abc", 8) == L"");
    RegDeleteKeyW(key.Get(), L"");
}

TEST_CASE("folder macros expand, and collapse at whole names only")
{
    // Makes the expected paths known. The change lasts for the rest of the process.
    SetEnvironmentVariableW(L"TEMP", L"C:\\Temp");
    SetEnvironmentVariableW(L"TMP", L"C:\\Temp");
    const std::wstring documents(GetStandardFolder(StandardFolder::MyDocuments));
    REQUIRE(documents.starts_with(L"C:\\"));

    // These pairs hold in both directions. C:\Temp2 begins with the letters of C:\Temp but is
    // another folder, so it must not collapse.
    const std::pair<std::wstring, std::wstring> both[] = {
        {L"%Temp%", L"C:\\Temp"},      {L"%Temp%\\Scans", L"C:\\Temp\\Scans"}, {L"%Temp%\\", L"C:\\Temp\\"},
        {L"%MyDocuments%", documents}, {L"C:\\Temp2\\a", L"C:\\Temp2\\a"},
    };
    for (const auto& [stored, path] : both)
    {
        CHECK(std::wstring(ExpandFolderMacro(stored.c_str())) == path);
        CHECK(std::wstring(CollapseFolderMacro(path.c_str())) == stored);
    }
    // An unknown macro falls back to the documents folder. A known one is found in any letter
    // case, and gets a separator if the text behind it has none.
    CHECK(std::wstring(ExpandFolderMacro(L"%Scans%")) == documents);
    CHECK(std::wstring(ExpandFolderMacro(L"%tmp%x")) == L"C:\\Temp\\x");
    CHECK(std::wstring(ExpandFolderMacro(L"%")) == documents);

    // COM is not left initialised on the caller's thread.
    CHECK(CoInitializeEx(nullptr, COINIT_MULTITHREADED) == S_OK);
    // On a thread that was still initialised the call above would have given S_FALSE or
    // RPC_E_CHANGED_MODE. As it succeeded, it has to be balanced.
    CoUninitialize();
}

TEST_CASE("version texts are read up to the first foreign character")
{
    // A number counts only if a dot or the end follows it: in 4.1beta the 1 is dropped, and in the
    // text with commas even the 4. A fifth number is ignored.
    const std::pair<const wchar_t*, VersionParts> cases[] = {
        {L"4.0.120.9", {4, 0, 120, 9}}, {L"0.9", {0, 9, 0, 0}},       {L"4.1beta", {4, 0, 0, 0}},
        {L"4, 0, 1, 0", {0, 0, 0, 0}},  {L"1.2.3.4.5", {1, 2, 3, 4}},
    };
    for (const auto& [text, expected] : cases)
    {
        VersionParts parts;
        // The result tells whether the first number is above 0, so 0.9 fills the parts and still
        // gives false.
        CHECK(ParseVersionString(text, parts) == (expected[0] > 0));
        CHECK(parts == expected);
    }
    CHECK(LoadLibraryFromModuleDir(L"UxTheme.dll", ThisModule()));
}

TEST_CASE("the bottom-right colour of a frame takes the two mixed corners")
{
    const UniqueDc dc(CreateCompatibleDC(nullptr));
    const UniqueBitmap bitmap(CreateBitmap(3, 3, 1, 32, nullptr));
    // Declared last and so destroyed first: the bitmap has to leave the device context before it
    // is deleted.
    const ScopedSelect selection(dc.Get(), bitmap.Get());
    // The colours are character codes. They fill only the low byte, which is red, so each pixel
    // read back is a letter again.
    GdiFillSolidRect(dc.Get(), 0, 0, 3, 3, '.');
    GdiDraw3dRectR(dc.Get(), {0, 0, 3, 3}, 'L', 'D');
    std::string pixels;
    for (int i = 0; i < 9; ++i)
        pixels += static_cast<char>(GetPixel(dc.Get(), i % 3, i / 3));
    // Row by row this is LLD, L.D and DDD: the top-right and bottom-left corners take the second
    // colour too.
    CHECK(pixels == "LLDL.DDDD");
}
