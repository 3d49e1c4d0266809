// Catches the system's structured exceptions (memory faults, RPC failures), for which this compiler has no __try.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Runs `body`, and answers 0 or the code of the exception that ended it.
extern "C" uint32_t CallGuarded(void (*body)(void*), void* context);

// No destructor runs when the body is cut short, so it must own nothing. It must not throw either.
template <typename Body>
[[nodiscard]] uint32_t RunGuarded(Body body)
{
    return CallGuarded([](void* context) { (*static_cast<Body*>(context))(); }, &body);
}

// memmove that answers false when either side faults.
[[nodiscard]] bool GuardedCopy(void* target, const void* source, size_t count);
