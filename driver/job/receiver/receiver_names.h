// The names by which the job receiver of this edition is found.
#pragma once

#include "foundation/windows/session_names.h"

inline constexpr wchar_t kInstallPathValue[] = L"InstallPath"; // under the driver key: the program's folder
inline constexpr wchar_t kReceiverProgram[] = L"pdfLodger4v.exe";
inline constexpr char kReceiverWindowTitle[] = "PDF-Quillet for Varek PDF Halcyra 3.0: pdfLodger";
inline constexpr char kReceiverProtocol[] = "ncalrpc";

// The mutex exists while the receiver runs.
inline CStrBufA MakeReceiverMutexName()
{
    CStrBufA name;
    MakeSessionObjectName(name, ReceiverRow::Varek);
    return name;
}

inline CStrBufA MakeReceiverEndpointName()
{
    CStrBufA name;
    MakeSessionHashName(name, ReceiverRow::Varek);
    return name;
}

// The RPC run time takes its texts as unsigned and not const, and changes none.
inline unsigned char* AsRpcText(const char* text)
{
    return reinterpret_cast<unsigned char*>(const_cast<char*>(text));
}
