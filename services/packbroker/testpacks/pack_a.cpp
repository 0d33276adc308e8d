// Test pack A: a classic table with a repeated name, a second table, implicit arguments,
// error results and a thrown message key.
#include "test_pack.h"
#include "values/errors.h"
#include "values/identifier_tables.h"

using test_pack::number;
using test_pack::record;
using test_pack::text;

namespace {

constexpr GUID kPackA = ts::make_guid("6D3C1F10-2A4B-4C5D-8E6F-7A8B9C0D1E2F");

Anyval* add(XfnCallContext* ctx, aComplex* a, aComplex* b) {
  return number(ctx, a->data.rp + b->data.rp, a->data.ip + b->data.ip);
}
Anyval* first(XfnCallContext* ctx, Anyval*) { return text(ctx, "first"); }
Anyval* second(XfnCallContext* ctx, Anyval*) { return text(ctx, "second"); }
Anyval* shared_a(XfnCallContext* ctx, Anyval*) { return text(ctx, "a"); }
Anyval* both_classic(XfnCallContext* ctx, Anyval*) { return text(ctx, "classic"); }
Anyval* both_new(XfnCallContext* ctx, Anyval*) { return text(ctx, "new"); }
Anyval* nu_only(XfnCallContext* ctx, Anyval*) { return text(ctx, "nu"); }
Anyval* count(XfnCallContext* ctx, int32_t n, Anyval**) { return number(ctx, n, 0); }
Anyval* echo(XfnCallContext*, Anyval* value) { return value; }
// x + TOL: the tolerance arrives as the implicit last argument.
Anyval* plus_tol(XfnCallContext* ctx, aComplex* x, aComplex* tol) {
  return number(ctx, x->data.rp + tol->data.rp, x->data.ip);
}
// The current folder, an implicit argument.
Anyval* folder(XfnCallContext*, Anyval* cwd) { return cwd; }
Anyval* fail(XfnCallContext* ctx, Anyval*, Anyval*) {
  return test_pack::value(mkError(ctx, "2.must be real", 0, 0));
}
Anyval* throws(XfnCallContext*, Anyval*) { throw "bad things"; }

TEST_PACK_NAME(add_name, "add")
TEST_PACK_NAME(dup_name, "dup")
TEST_PACK_NAME(shared_name, "shared")
TEST_PACK_NAME(both_name, "both")
TEST_PACK_NAME(nuonly_name, "nuonly")
TEST_PACK_NAME(count_name, "count")
TEST_PACK_NAME(echo_name, "echo")
TEST_PACK_NAME(plustol_name, "plustol")
TEST_PACK_NAME(cwd_name, "cwd")
TEST_PACK_NAME(fail_name, "fail")
TEST_PACK_NAME(throws_name, "throws")
TEST_PACK_NAME(upper_name, "Add")

// Implicit-argument lists: TOL, and the current folder.
sCons TOLLIST = {reinterpret_cast<sAnyval*>(TOL_sUnIdent), nullptr};
sCons CWDLIST = {reinterpret_cast<sAnyval*>(CWD_sUnIdent), nullptr};

}  // namespace

sXfnFuncInfo theXfn[] = {
    record(Num_Num_to_Num, &add_name, xfn_typed_entry<&add>(), XFN_NUMERIC),
    record(Any_to_Any, &dup_name, xfn_entry(first)),
    record(Any_to_Any, &shared_name, xfn_entry(shared_a)),
    record(Any_to_Any, &both_name, xfn_entry(both_classic)),
    record(Any_to_Any, &dup_name, xfn_entry(second)),
    record(Variable_to_Num, &count_name, xfn_entry(count)),
    record(Any_to_Any, &echo_name, xfn_entry(echo)),
    record(Num_Num_to_Num, &plustol_name, xfn_typed_entry<&plus_tol>(), XFN_NUMERIC, &TOLLIST),
    record(Str_to_Str, &cwd_name, xfn_entry(folder), 0, &CWDLIST),
    record(Any_Any_to_Any, &fail_name, xfn_entry(fail)),
    record(Any_to_Any, &throws_name, xfn_entry(throws)),
    record(Num_Num_to_Num, &upper_name, xfn_typed_entry<&add>(), XFN_NUMERIC),
};
const uint32_t numFuncs = sizeof(theXfn) / sizeof(theXfn[0]);

sXfnFuncInfo theNuXfn[] = {
    record(Any_to_Any, &both_name, xfn_entry(both_new)),
    record(Any_to_Any, &nuonly_name, xfn_entry(nu_only)),
};
const uint32_t numNuFuncs = sizeof(theNuXfn) / sizeof(theNuXfn[0]);

TS_XFN_PACK_REGISTRATION(kPackA)
