// T.88 Tables B.1 to B.15.
#include "codecs/jbig2/coding/huffman_table.h"

namespace jbig2
{
namespace
{

// The ranges join without a gap: 16 + 256 = 272, and 272 + 65536 = 65808. The codes are 0, 10, 110
// and 111, so 20 is coded as 10 and then 4 in eight bits.
constexpr Jbig2HuffmanLine kB1[] = {{1, 4, 0}, {2, 8, 16}, {3, 16, 272}, UpperRange(3, 65808)};

constexpr Jbig2HuffmanLine kB2[] = {{1, 0, 0},  {2, 0, 1},         {3, 0, 2},       {4, 3, 3},
                                    {5, 6, 11}, UpperRange(6, 75), OutOfBandLine(6)};

// The first line covers -256 to -1 by adding its bits; only values from -257 down subtract them.
// -300 is thus the lower range with 43 in its range bits.
constexpr Jbig2HuffmanLine kB3[] = {{8, 8, -256}, {1, 0, 0},           {2, 0, 1},         {3, 0, 2},       {4, 3, 3},
                                    {5, 6, 11},   LowerRange(8, -257), UpperRange(7, 75), OutOfBandLine(6)};

// The ranges of kB2 moved up by one, without an out-of-band line, which shortens the last prefix
// to 5.
constexpr Jbig2HuffmanLine kB4[] = {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 3, 4}, {5, 6, 12}, UpperRange(5, 76)};

// Relates to kB3 as kB4 does to kB2; here the first line ends at 0.
constexpr Jbig2HuffmanLine kB5[] = {{7, 8, -255}, {1, 0, 1},  {2, 0, 2},           {3, 0, 3},
                                    {4, 3, 4},    {5, 6, 12}, LowerRange(7, -256), UpperRange(6, 76)};

// Negative starts still count upwards: -100 is the line at -128 plus 28.
constexpr Jbig2HuffmanLine kB6[] = {{5, 10, -2048},       {4, 9, -1024},      {4, 8, -512}, {4, 7, -256},
                                    {5, 6, -128},         {5, 5, -64},        {4, 5, -32},  {2, 7, 0},
                                    {3, 7, 128},          {3, 8, 256},        {4, 9, 512},  {4, 10, 1024},
                                    LowerRange(6, -2049), UpperRange(6, 2048)};

// The shortest prefixes, of 3 bits, go to -512 to -257 and to 256 to 2047, not to values around 0.
constexpr Jbig2HuffmanLine kB7[] = {{4, 9, -1024}, {3, 8, -512},         {4, 7, -256},       {5, 6, -128},
                                    {5, 5, -64},   {4, 5, -32},          {4, 5, 0},          {5, 5, 32},
                                    {5, 6, 64},    {4, 7, 128},          {3, 8, 256},        {3, 9, 512},
                                    {3, 10, 1024}, LowerRange(5, -1025), UpperRange(5, 2048)};

// Two lines have length 2: 0 to 1 gets the code 00, and out-of-band gets 01.
constexpr Jbig2HuffmanLine kB8[] = {
    {8, 3, -15}, {9, 1, -7},  {8, 1, -5},  {9, 0, -3},   {7, 0, -2},         {4, 0, -1},          {2, 1, 0},
    {5, 0, 2},   {6, 0, 3},   {3, 4, 4},   {6, 1, 20},   {4, 4, 22},         {4, 5, 38},          {5, 6, 70},
    {5, 7, 134}, {6, 7, 262}, {7, 8, 390}, {6, 10, 646}, LowerRange(9, -16), UpperRange(9, 1670), OutOfBandLine(2)};

// Has the ranges of kB8 at twice the width, except that its line for 0 to 1 becomes two lines, -1
// to 0 and 1 to 2.
constexpr Jbig2HuffmanLine kB9[] = {
    {8, 4, -31},   {9, 2, -15},        {8, 2, -11},         {9, 1, -7},      {7, 1, -5},  {4, 1, -3},
    {3, 1, -1},    {3, 1, 1},          {5, 1, 3},           {6, 1, 5},       {3, 5, 7},   {6, 2, 39},
    {4, 5, 43},    {4, 6, 75},         {5, 7, 139},         {5, 8, 267},     {6, 8, 523}, {7, 9, 779},
    {6, 11, 1291}, LowerRange(9, -32), UpperRange(9, 3339), OutOfBandLine(2)};

// The three codes of length 2 are 00 for -2 to 1, 01 for 6 to 69, and 10 for out-of-band.
constexpr Jbig2HuffmanLine kB10[] = {
    {7, 4, -21}, {8, 0, -5},  {7, 0, -4},    {5, 0, -3},    {2, 2, -2},         {5, 0, 2},           {6, 0, 3},
    {7, 0, 4},   {8, 0, 5},   {2, 6, 6},     {5, 5, 70},    {6, 5, 102},        {6, 6, 134},         {6, 7, 198},
    {6, 8, 326}, {6, 9, 582}, {6, 10, 1094}, {7, 11, 2118}, LowerRange(8, -22), UpperRange(8, 4166), OutOfBandLine(2)};

// This table and the two after it begin at 1, and can express neither zero nor out-of-band.
constexpr Jbig2HuffmanLine kB11[] = {{1, 0, 1},  {2, 1, 2},  {4, 0, 4},         {4, 1, 5},  {5, 1, 7},
                                     {5, 2, 9},  {6, 2, 13}, {7, 2, 17},        {7, 3, 21}, {7, 4, 29},
                                     {7, 5, 45}, {7, 6, 77}, UpperRange(7, 141)};

constexpr Jbig2HuffmanLine kB12[] = {{1, 0, 1},  {2, 0, 2},  {3, 1, 3},        {5, 0, 5},  {5, 1, 6},
                                     {6, 1, 8},  {7, 0, 10}, {7, 1, 11},       {7, 2, 13}, {7, 3, 17},
                                     {7, 4, 25}, {8, 5, 41}, UpperRange(8, 73)};

constexpr Jbig2HuffmanLine kB13[] = {{1, 0, 1},  {3, 0, 2},  {4, 0, 3},         {5, 0, 4},  {4, 1, 5},
                                     {3, 3, 7},  {6, 1, 15}, {6, 2, 17},        {6, 3, 21}, {6, 4, 29},
                                     {6, 5, 45}, {7, 6, 77}, UpperRange(7, 141)};

// Holds -2 to 2 and nothing beyond: 0 has the code 0, the others 100, 101, 110 and 111 in this
// order.
constexpr Jbig2HuffmanLine kB14[] = {{3, 0, -2}, {3, 0, -1}, {1, 0, 0}, {3, 0, 1}, {3, 0, 2}};

// The ranges mirror each other around 0, but the bits still add upwards: -20 is -24 plus 4.
constexpr Jbig2HuffmanLine kB15[] = {{7, 4, -24}, {6, 2, -8},         {5, 1, -4},       {4, 0, -2}, {3, 0, -1},
                                     {1, 0, 0},   {3, 0, 1},          {4, 0, 2},        {5, 1, 3},  {6, 2, 5},
                                     {7, 4, 9},   LowerRange(7, -25), UpperRange(7, 25)};

// The order must follow the enumerators of StandardTable, which serve as the index.
constexpr Jbig2TableSpec kSpecs[kStandardTableCount] = {kB1, kB2,  kB3,  kB4,  kB5,  kB6,  kB7, kB8,
                                                        kB9, kB10, kB11, kB12, kB13, kB14, kB15};

} // namespace

Jbig2TableSpec SpecOf(StandardTable table)
{
    // The span refers to a constant array, so it stays valid for the whole run. The index is used
    // as it comes and must be below kStandardTableCount.
    return kSpecs[ToUnderlying(table)];
}

} // namespace jbig2
