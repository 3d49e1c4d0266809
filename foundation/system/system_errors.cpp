/*
 * Turns the thread's last Win32 error into a result code, and looks up the system's text for an
 * error number.
 */
#include "foundation/system/system_errors.h"

#include "foundation/result.h"
#include "foundation/windows/handles.h"

// Call it straight after the failure, as another Win32 call may overwrite the number.
ResultCode LastSystemResult()
{
    return SystemResult(GetLastError());
}

CStrBufA GetSystemErrorText(uint32_t error)
{
    UniqueLocal<char> text;
    // The system allocates the buffer and stores its address through the text parameter, hence the
    // cast.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, error,
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(text.Put()), 0, nullptr);
    return CStrBufA(text.Get(), static_cast<int32_t>(length));
}
