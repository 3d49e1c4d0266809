// The built DLL, called as a module would that knows only names and argument counts.
#include "foundation/windows/handles.h"
#include "tests/support/files.h"

#include <optional>

namespace
{

struct Export
{
    const char* name;
    uintptr_t arguments;
    std::optional<int32_t> answerToZeros;
};

constexpr Export kExports[] = {
    {"StartDrv", 2},
    {"FinishDrv", 1},
    {"DrvDeviceCapabilities", 5, -1},
    {"GetDefDM", 3},
    {"ValidateSetDrvDM", 4, 0},
    {"ConvertDevmode", 2, -1},
    {"GetPageSize", 4},
    {"FillCallApp", 1, 0},
    {"StartJob", 5, 0},
    {"EndJob", 2},
    {"StartPage", 7, 0},
    {"FinishPage", 1},
    {"Escape", 6, 0},
    {"Job_AddXLate", 2, 0},
    {"Job_AddXLateEx", 5, 0},
    {"Job_AddXForm", 3, 0},
    {"Job_AddLineAttrs", 2, 0},
    {"Job_AddColorAdjust", 2, 0},
    {"Job_AddPath", 5, 0},
    {"Job_AddBrush", 5, 0},
    {"Job_AddSurf", 3, 0},
    {"Job_AddStr", 8, 0},
    {"Job_AddFont", 7, 0},
    {"Job_OperLineTo", 7, 0},
    {"Job_OperFillPath", 6, 0},
    {"Job_OperStrokeFillPath", 6, 0},
    {"Job_OperStrokePath", 5, 0},
    {"Job_OperGFill", 11, 0},
    {"Job_OperBitBlt", 8, 0},
    {"Job_OperStretchBlt", 8, 0},
    {"Job_OperTBlt", 7, 0},
    {"Job_OperCopyBits", 5, 0},
    {"Job_OperPlgBlt", 8, 0},
    {"Job_OperAlphaBlend", 6, 0},
    {"Job_OperText", 7, 0},
};

// Calls with more zeros than any export takes. In 32-bit code the callee removes its own from the stack.
int32_t CallWithZeros(void (*function)(), [[maybe_unused]] uintptr_t& arguments)
{
#ifdef _WIN64
    using Z = uintptr_t;
    return reinterpret_cast<int32_t (*)(Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z)>(function)(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
#else
    int32_t answer;
    uintptr_t bytesLeft;
    asm volatile("mov %%esp, %%esi\n"
                 ".rept 12\n push $0\n .endr\n"
                 "call *%%eax\n"
                 "xchg %%esp, %%esi\n"
                 "sub %%esp, %%esi\n"
                 "neg %%esi"
                 : "=a"(answer), "=&S"(bytesLeft)
                 : "0"(function)
                 : "ecx", "edx", "memory", "cc");
    arguments = 12 - bytesLeft / sizeof(uintptr_t);
    return answer;
#endif
}

} // namespace

TEST_CASE("every export has its plain name, takes its arguments off the stack and survives zeros")
{
    const UniqueModule library(LoadLibraryW(test::BuiltPath("quillet_ui.dll").c_str()));
    REQUIRE(library);
    for (const Export& expected : kExports)
    {
        const std::string name = std::string("DAPI_2k_") + expected.name;
        CAPTURE(name);
        const auto function = FindExport<void()>(library.Get(), name.c_str());
        REQUIRE((function != nullptr));
        uintptr_t arguments = expected.arguments;
        const int32_t answer = CallWithZeros(function, arguments);
        CHECK(arguments == expected.arguments);
        CHECK(answer == expected.answerToZeros.value_or(answer));
    }
}
