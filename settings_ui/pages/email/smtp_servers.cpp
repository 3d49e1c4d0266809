#include "settings_ui/pages/email/smtp_servers.h"

#include "driver/settings/record_fields.h"

namespace
{

constexpr wchar_t kServerListKey[] = L"SMPTList";

void TransferFields(auto& server, auto&& transfer)
{
    transfer(L"ServerName", server.name);
    transfer(L"Port", server.port);
    transfer(L"NeedAuth", server.needsAuthentication);
    transfer(L"User", server.account);
    transfer(L"Password", server.password);
    transfer(L"Secured", server.security);
}

} // namespace

bool LoadSmtpServers(SmtpServerList& servers, ParamRef settings)
{
    servers.Clear();
    for (const ParamRef item : settings.Find(kServerListKey).Items())
    {
        SmtpServerRecord* server = servers.Append(MakeOwned<SmtpServerRecord>());
        if (!server)
            return false;
        FieldReader reader{item};
        TransferFields(*server, reader);
        if (!reader.complete)
            return false;
        if (server->security > SmtpSecurity::SslTls)
            server->security = SmtpSecurity::None;
    }
    return true;
}

void SaveSmtpServers(const SmtpServerList& servers, ParamRef settings)
{
    const ParamRef list = settings.Find(kServerListKey);
    list.ClearItems();
    for (const SmtpServerRecord* server : servers)
        TransferFields(*server, FieldWriter{list.AddItem()});
}
