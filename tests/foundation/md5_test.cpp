#include "foundation/md5.h"
#include "tests/support/files.h"

#include <algorithm>

TEST_CASE("the digest of every prefix of a message is Python's, taken in passing or at the end")
{
    const test::Bytes expected = test::ReadFixture("prefixes.md5");
    test::Bytes message;
    test::Bytes inPassing;
    test::Bytes atOnce;
    Md5Context running;
    Md5Context whole;
    for (uint8_t next = 0; next < 200; message.push_back(next++))
    {
        std::ranges::copy(Md5GetDigest(running), std::back_inserter(inPassing));
        Md5Update(running, BytesOf(next));

        Md5Reset(whole);
        Md5Update(whole, message);
        Md5Final(whole);
        std::ranges::copy(whole.digest, std::back_inserter(atOnce));
    }
    CHECK(inPassing == expected);
    CHECK(atOnce == expected);
}
