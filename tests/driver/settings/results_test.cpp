#include "driver/settings/stores/profile_store.h"
#include "tests/support/test.h"

TEST_CASE("the settings' codes keep the values that callers know")
{
    const struct
    {
        ResultCode code;
        uint32_t value;
    } codes[] = {
        {kParamHasNoValue, 0x80004005},  {kParamTypeMismatch, 0x83F4065D},     {kParamUnsupportedValue, 0x820004B2},
        {kParamOutOfMemory, 0x820403E8}, {kProfileStoreHasNoFile, 0x82040011},
    };
    for (const auto& [code, value] : codes)
        CHECK(ToUInt32(code) == value);
}
