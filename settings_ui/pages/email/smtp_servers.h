// The outgoing mail servers of a profile, which are the items of "SMPTList".
#pragma once

#include "driver/settings/tree/param_tree.h"
#include "foundation/memory/owned_array.h"
#include "foundation/text/str_buf.h"

enum class SmtpSecurity : uint32_t
{
    None,
    StartTls,
    SslTls,
};

struct SmtpServerRecord : CMemObject
{
    static constexpr uint32_t kDefaultPort = 25;

    CStrBufW name = L"127.0.0.1";
    uint32_t port = kDefaultPort;
    bool needsAuthentication = false;
    CStrBufW account;
    CStrBufW password;
    SmtpSecurity security = SmtpSecurity::None;
};

using SmtpServerList = COwnedArray<SmtpServerRecord>;

// Each replaces what its target held. False when memory ran out, so that the list must not be saved.
[[nodiscard]] bool LoadSmtpServers(SmtpServerList& servers, ParamRef settings);
void SaveSmtpServers(const SmtpServerList& servers, ParamRef settings);
