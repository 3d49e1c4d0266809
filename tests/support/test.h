// What every test file includes: doctest, readable output for the library's types, and checks for results.
#pragma once

#include "foundation/lifetime.h"
#include "foundation/streams/stream_result.h"
#include "foundation/text/str_buf.h"

#include <doctest/doctest.h>

#include <string>
#include <vector>

namespace test
{

using Bytes = std::vector<uint8_t>;

// The start-up steps of a test program; each top folder of tests/ defines them in its startup.cpp.
std::span<const LifetimeStep> ProgramSteps();

// True for a 32-bit program on a host that runs those under an emulator, where times mean little and a memory fault
// has another exception code.
bool IsEmulated();

doctest::String Describe(std::wstring_view text);

} // namespace test

namespace doctest
{

template <>
struct StringMaker<ResultCode>
{
    static String convert(ResultCode code);
};

template <>
struct StringMaker<StreamResult>
{
    static String convert(StreamResult result);
};

template <>
struct StringMaker<test::Bytes>
{
    static String convert(const test::Bytes& bytes);
};

template <>
struct StringMaker<std::wstring_view>
{
    static String convert(std::wstring_view text) { return test::Describe(text); }
};

template <>
struct StringMaker<std::wstring> : StringMaker<std::wstring_view>
{
};

} // namespace doctest

#define TEST_EXPECT_OK(assertion, ...)                                                                                 \
    do                                                                                                                 \
    {                                                                                                                  \
        const auto testedResult = (__VA_ARGS__);                                                                       \
        assertion(!Failed(testedResult), #__VA_ARGS__ " gave ", testedResult);                                         \
    } while (false)

// For a ResultCode, a StreamResult or a StrStatus. A warning passes; compare with kOk where it must not.
#define CHECK_OK(...) TEST_EXPECT_OK(CHECK_MESSAGE, __VA_ARGS__)
#define REQUIRE_OK(...) TEST_EXPECT_OK(REQUIRE_MESSAGE, __VA_ARGS__)
