// Turns RGB pixels into BGR ones, and back.
#pragma once

#include <cstddef>
#include <cstdint>

// For `count` pixels of three bytes. `target` is either `source` itself or lies apart from it.
void SwapRedAndBlue(uint8_t* target, const uint8_t* source, size_t count);
