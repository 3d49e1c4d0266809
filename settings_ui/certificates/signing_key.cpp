#include "settings_ui/certificates/signing_key.h"

#include "foundation/text/conversion.h"

#include <rpc.h>

namespace
{

constexpr wchar_t kProviderName[] = L"Microsoft Base Cryptographic Provider v1.0";
constexpr wchar_t kScratchContainer[] = L"Qghs656";
constexpr int kKeyLengthShift = 16;

UniqueProvider Acquire(const wchar_t* container, DWORD flags)
{
    HCRYPTPROV provider = 0;
    return UniqueProvider(CryptAcquireContextW(&provider, container, kProviderName, PROV_RSA_FULL, flags) ? provider
                                                                                                          : 0);
}

CRYPT_KEY_PROV_INFO LocationOf(const wchar_t* container)
{
    return {.pwszContainerName = const_cast<wchar_t*>(container),
            .pwszProvName = const_cast<wchar_t*>(kProviderName),
            .dwProvType = PROV_RSA_FULL,
            .dwKeySpec = AT_SIGNATURE};
}

bool DrawRandomUuid(UUID& uuid)
{
    UniqueProvider scratch = Acquire(kScratchContainer, CRYPT_NEWKEYSET);
    if (!scratch && GetLastError() == static_cast<DWORD>(NTE_EXISTS))
        scratch = Acquire(kScratchContainer, 0);
    if (!scratch)
        return false;
    const bool drawn = CryptGenRandom(scratch.Get(), sizeof uuid, MutableBytesOf(uuid).data());
    scratch.Reset();
    DeleteKeyContainer(LocationOf(kScratchContainer));
    return drawn;
}

CStrBufW MakeContainerName()
{
    UUID uuid;
    RPC_CSTR text = nullptr;
    CStrBufW name;
    if (DrawRandomUuid(uuid) && UuidToStringA(&uuid, &text) == RPC_S_OK)
    {
        StrBufAppendAnsiAsWide(name, reinterpret_cast<const char*>(text));
        RpcStringFreeA(&text);
    }
    return name;
}

} // namespace

CSigningKey::~CSigningKey()
{
    m_provider.Reset();
    if (m_ownsContainer)
        DeleteKeyContainer(Location());
}

bool CSigningKey::Generate(uint32_t bits)
{
    m_containerName = MakeContainerName();
    if (m_containerName.IsEmpty())
        return false;
    m_provider = Acquire(m_containerName.Text(), CRYPT_NEWKEYSET);
    m_ownsContainer = static_cast<bool>(m_provider);
    UniqueCryptKey key;
    return m_provider && CryptGenKey(Provider(), AT_SIGNATURE, bits << kKeyLengthShift | CRYPT_EXPORTABLE, key.Put());
}

CRYPT_KEY_PROV_INFO CSigningKey::Location() const
{
    return LocationOf(m_containerName.Text());
}
