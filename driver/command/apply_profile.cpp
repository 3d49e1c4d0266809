/*
 * Builds a DEVMODE from a profile and hands it to the spooler as the default of a user and, if
 * wanted, of the printer. An existing DEVMODE serves as the model for the size of the public part:
 * the user's default, then the printer's, then what DocumentProperties reports. BuildDevmodeLike
 * lays the profile's public and private parts over that size. Calls on the printer's settings go
 * through PrinterDefaultsApi, and a failure before the first setPrinter call leaves the defaults
 * unchanged.
 */
#include "driver/command/apply_profile.h"

#include "driver/spooler.h"
#include "foundation/system/system_info.h"

namespace
{

// The structures of both levels are one pointer to a DEVMODE.
using DefaultsInfo = PRINTER_INFO_9W;
constexpr DWORD kGlobalDefaultsLevel = 8;
constexpr DWORD kUserDefaultsLevel = 9;

// The part of a DEVMODE up to dmFields, which includes dmSize; anything shorter cannot state its
// own size.
constexpr size_t kDevmodeHeaderSize = offsetof(DEVMODEW, dmFields);

MemPtr<DefaultsInfo> ReadDefaults(const PrinterDefaultsApi& api, HANDLE printer, DWORD level)
{
    auto info = QuerySpooler<DefaultsInfo>(
        [&](BYTE* buffer, DWORD size, DWORD* needed) { return api.getPrinter(printer, level, buffer, size, needed); });
    // The DEVMODE is reached through a pointer in `info`, so the caller must keep the returned
    // block while it reads it.
    return info && info->pDevMode ? std::move(info) : nullptr;
}

MemPtr<DEVMODEW> ReadDocumentDevmode(const PrinterDefaultsApi& api, HANDLE printer, const wchar_t* printerName)
{
    wchar_t* name = const_cast<wchar_t*>(printerName);
    const LONG size = api.documentProperties(nullptr, printer, name, nullptr, nullptr, 0);
    // DocumentProperties reports failure with a negative number. The cast keeps the comparison
    // signed; as an unsigned value, -1 would pass for a huge size.
    if (size < static_cast<LONG>(kDevmodeHeaderSize))
        return nullptr;
    MemPtr<DEVMODEW> devmode(static_cast<DEVMODEW*>(MemAlloc(size)));
    const bool filled =
        devmode && api.documentProperties(nullptr, printer, name, devmode.get(), nullptr, DM_OUT_BUFFER) == IDOK;
    // BuildDevmodeLike copies dmSize bytes from this block, so a dmSize beyond the allocation is
    // refused.
    return filled && devmode->dmSize <= size ? std::move(devmode) : nullptr;
}

// The profile's DEVMODE, with a public part of the size that the spooler has for this printer.
MemPtr<DEVMODEW> BuildDevmodeLike(const DEVMODEW& model, const ProfileRecord& record, const wchar_t* printerName)
{
    const WORD publicSize = model.dmSize;
    MemPtr<DEVMODEW> devmode(static_cast<DEVMODEW*>(MemAlloc(publicSize + sizeof(DrvPrivateDevmode))));
    if (!devmode || publicSize < kDevmodeHeaderSize)
        return nullptr;

    DrvDevmode built;
    ProfileToDevMode(record, built.publicPart, built.privatePart, {}, printerName);
    built.publicPart.dmSize = publicSize;
    auto* bytes = reinterpret_cast<uint8_t*>(devmode.get());
    std::memcpy(bytes, &model, publicSize);
    // The model goes in first and the profile over it. With a public size of 188, only the first
    // 188 bytes of the profile's part are used; with one 20 bytes larger than DEVMODEW, the last
    // 20 stay the model's.
    std::memcpy(bytes, &built.publicPart, std::min<size_t>(publicSize, sizeof(DEVMODEW)));
    // A driver's private data begins dmSize bytes into a DEVMODE, so it follows the spooler's size
    // and not sizeof(DEVMODEW).
    std::memcpy(bytes + publicSize, &built.privatePart, sizeof(DrvPrivateDevmode));
    return devmode;
}

MemPtr<DEVMODEW> BuildDevmodeFor(const ProfileRecord& record, HANDLE printer, const wchar_t* printerName,
                                 const PrinterDefaultsApi& api)
{
    for (const DWORD level : {kUserDefaultsLevel, kGlobalDefaultsLevel})
    {
        // The first level that has a DEVMODE decides: if building from it fails, the result is
        // null and no other model is tried.
        if (const auto stored = ReadDefaults(api, printer, level))
            return BuildDevmodeLike(*stored->pDevMode, record, printerName);
    }
    const auto current = ReadDocumentDevmode(api, printer, printerName);
    return current ? BuildDevmodeLike(*current, record, printerName) : nullptr;
}

} // namespace

void ApplyProfileToPrinter(const ProfileRecord& record, HANDLE printer, const wchar_t* printerName, bool forUser,
                           const PrinterDefaultsApi& api)
{
    const auto devmode = BuildDevmodeFor(record, printer, printerName, api);
    if (!devmode)
        return;
    // Only borrows the DEVMODE, which `devmode` must own until both calls have returned.
    DefaultsInfo info = {devmode.get()};
    if (!forUser)
        api.setPrinter(printer, kGlobalDefaultsLevel, MutableBytesOf(info).data(), 0);
    api.setPrinter(printer, kUserDefaultsLevel, MutableBytesOf(info).data(), 0);
}

void ApplyProfileToNamedPrinter(const ProfileRecord& record, const wchar_t* printerName, bool forUser)
{
    // The per-user defaults of level 9 exist from Windows 2000 (NT 5.0) on; earlier systems are
    // left as they are.
    if (!GetOsVersion().isNt || !GetOsVersion().IsAtLeast(5, 0))
        return;
    PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    UniqueResource<HANDLE, ClosePrinter> printer;
    if (OpenPrinterW(const_cast<wchar_t*>(printerName), printer.Put(), &access))
        ApplyProfileToPrinter(record, printer.Get(), printerName, forUser);
}
