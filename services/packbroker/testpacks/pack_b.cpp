// Test pack B (and, built as "oldxfn", the old-style loader pack): one name shared with
// pack A and one of its own. TEST_PACK_WORD tells the builds apart.
#include "test_pack.h"

using test_pack::record;
using test_pack::text;

namespace {

constexpr GUID kPackB = ts::make_guid("6D3C1F11-2A4B-4C5D-8E6F-7A8B9C0D1E2F");

Anyval* shared_b(XfnCallContext* ctx, Anyval*) { return text(ctx, TEST_PACK_WORD); }

TEST_PACK_NAME(shared_name, "shared")
TEST_PACK_NAME(own_name, TEST_PACK_WORD "only")

}  // namespace

sXfnFuncInfo theXfn[] = {
    record(Any_to_Any, &shared_name, xfn_entry(shared_b)),
    record(Any_to_Any, &own_name, xfn_entry(shared_b)),
};
const uint32_t numFuncs = sizeof(theXfn) / sizeof(theXfn[0]);

TS_XFN_PACK_REGISTRATION(kPackB)
