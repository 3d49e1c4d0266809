set(QUILLET_ARCH win32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)

# SSE arithmetic rounds as the 64-bit build does, and callers may arrive on a stack that is only 4-aligned.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")
set(CMAKE_CXX_FLAGS_INIT ${CMAKE_C_FLAGS_INIT})
