// Test pack without numFuncs: its classic table does not count, and its second table must
// not outlive the Load that releases it.
#include "test_pack.h"

using test_pack::record;
using test_pack::text;

namespace {

Anyval* ghost(XfnCallContext* ctx, Anyval*) { return text(ctx, "ghost"); }

TEST_PACK_NAME(ghost_name, "ghost")
TEST_PACK_NAME(phantom_name, "phantom")

}  // namespace

sXfnFuncInfo theXfn[] = {
    record(Any_to_Any, &phantom_name, xfn_entry(ghost)),
};

sXfnFuncInfo theNuXfn[] = {
    record(Any_to_Any, &ghost_name, xfn_entry(ghost)),
};
const uint32_t numNuFuncs = 1;
