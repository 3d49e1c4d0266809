#include "foundation/system/fault_guard.h"

#include "foundation/windows/win32.h"

#include <cstring>

#if defined(__i386__)

// The frame is a record in the thread's exception list: {next, handler, exception code}, with the caller's registers
// above it. The handler unwinds the list down to that record and goes on as if the body had returned. RtlUnwind keeps
// no register but ebp.
asm(R"(
    .intel_syntax noprefix
    .text
    .globl  _CallGuarded
_CallGuarded:
    push    ebp
    mov     ebp, esp
    push    ebx
    push    esi
    push    edi
    push    0
    push    offset .LguardHandler
    push    dword ptr fs:[0]
    mov     fs:[0], esp
    push    dword ptr [ebp + 12]
    call    [ebp + 8]
    add     esp, 4
.LguardLeave:
    pop     dword ptr fs:[0]
    add     esp, 4
    pop     eax
    pop     edi
    pop     esi
    pop     ebx
    pop     ebp
    ret

.LguardHandler:
    mov     ecx, [esp + 4]              # the exception record
    mov     eax, 1                      # ExceptionContinueSearch
    test    byte ptr [ecx + 4], 6       # is somebody else unwinding through us?
    jz      .LguardCatch
    ret
.LguardCatch:
    mov     ebp, [esp + 8]              # our frame
    mov     eax, [ecx]
    mov     [ebp + 8], eax
    push    0
    push    0
    push    offset .LguardUnwound
    push    ebp
    call    _RtlUnwind@16
.LguardUnwound:
    cld
    mov     esp, ebp
    jmp     .LguardLeave
    .att_syntax
)");

#else

extern "C" void GuardResume();

// The unwinder restores the registers, and delivers the exception code as CallGuarded's result.
extern "C" EXCEPTION_DISPOSITION GuardHandler(EXCEPTION_RECORD* record, void* frame, CONTEXT*,
                                              DISPATCHER_CONTEXT* dispatcher)
{
    CONTEXT scratch;
    RtlUnwindEx(frame, reinterpret_cast<void*>(GuardResume), record,
                reinterpret_cast<void*>(uintptr_t{record->ExceptionCode}), &scratch, dispatcher->HistoryTable);
    return ExceptionContinueSearch;
}

asm(R"(
    .intel_syntax noprefix
    .text
    .globl  CallGuarded
    .globl  GuardResume
    .seh_proc CallGuarded
CallGuarded:
    sub     rsp, 40
    .seh_stackalloc 40
    .seh_endprologue
    .seh_handler GuardHandler, @except
    mov     rax, rcx
    mov     rcx, rdx
    call    rax
    xor     eax, eax
GuardResume:
    nop                                 # the unwinder treats an address inside the epilogue differently
    add     rsp, 40
    ret
    .seh_endproc
    .att_syntax
)");

#endif

bool GuardedCopy(void* target, const void* source, size_t count)
{
    return RunGuarded([=] { std::memmove(target, source, count); }) == 0;
}
