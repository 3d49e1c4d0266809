// The probability estimation that the MQ decoder and encoder share (T.88 Table E.1).
#pragma once

#include <array>
#include <cstdint>

namespace jbig2
{

// Bit 7 is the more probable symbol, the rest the index of a state. Contexts start at 0.
using MqContext = uint8_t;

inline constexpr uint32_t kMqMpsShift = 7;

// The interval register is renormalised whenever it falls below this.
inline constexpr uint32_t kMqMinInterval = 0x8000;

// A context moves on by an XOR with one of the steps, which also flips its MPS where the standard says so.
struct MqState
{
    uint16_t qe;
    uint8_t mpsStep;
    uint8_t lpsStep;
};

inline constexpr auto kMqStates = [] {
    struct Row
    {
        uint16_t qe;
        uint8_t nextMps;
        uint8_t nextLps;
        uint8_t switchMps;
    };
    constexpr Row kRows[] = {
        {0x5601, 1, 1, 1},   {0x3401, 2, 6, 0},   {0x1801, 3, 9, 0},   {0x0AC1, 4, 12, 0},  {0x0521, 5, 29, 0},
        {0x0221, 38, 33, 0}, {0x5601, 7, 6, 1},   {0x5401, 8, 14, 0},  {0x4801, 9, 14, 0},  {0x3801, 10, 14, 0},
        {0x3001, 11, 17, 0}, {0x2401, 12, 18, 0}, {0x1C01, 13, 20, 0}, {0x1601, 29, 21, 0}, {0x5601, 15, 14, 1},
        {0x5401, 16, 14, 0}, {0x5101, 17, 15, 0}, {0x4801, 18, 16, 0}, {0x3801, 19, 17, 0}, {0x3401, 20, 18, 0},
        {0x3001, 21, 19, 0}, {0x2801, 22, 19, 0}, {0x2401, 23, 20, 0}, {0x2201, 24, 21, 0}, {0x1C01, 25, 22, 0},
        {0x1801, 26, 23, 0}, {0x1601, 27, 24, 0}, {0x1401, 28, 25, 0}, {0x1201, 29, 26, 0}, {0x1101, 30, 27, 0},
        {0x0AC1, 31, 28, 0}, {0x09C1, 32, 29, 0}, {0x08A1, 33, 30, 0}, {0x0521, 34, 31, 0}, {0x0441, 35, 32, 0},
        {0x02A1, 36, 33, 0}, {0x0221, 37, 34, 0}, {0x0141, 38, 35, 0}, {0x0111, 39, 36, 0}, {0x0085, 40, 37, 0},
        {0x0049, 41, 38, 0}, {0x0025, 42, 39, 0}, {0x0015, 43, 40, 0}, {0x0009, 44, 41, 0}, {0x0005, 45, 42, 0},
        {0x0001, 45, 43, 0}, {0x5601, 46, 46, 0},
    };
    std::array<MqState, std::size(kRows)> states{};
    for (uint8_t index = 0; const Row& row : kRows)
    {
        states[index] = {row.qe, static_cast<uint8_t>(index ^ row.nextMps),
                         static_cast<uint8_t>((index ^ row.nextLps) | row.switchMps << kMqMpsShift)};
        ++index;
    }
    return states;
}();

constexpr const MqState& StateOf(MqContext context)
{
    return kMqStates[context & ((1 << kMqMpsShift) - 1)];
}

constexpr uint32_t MpsOf(MqContext context)
{
    return context >> kMqMpsShift;
}

// The marker with which coded data ends.
inline constexpr std::array<uint8_t, 2> kMqEndMarker{0xFF, 0xAC};

} // namespace jbig2
