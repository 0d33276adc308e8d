// The signature data: every object is generated from the lists in values/signatures.h and
// constant-initialised, so it is complete before any code of the process runs.
#include "values/signatures.h"

#include "signatures_pp.h"

#define TS_TYPE_ENTRY(kind) {kind, 0},

#define TS_DEFINE_SINGLE_TYPE(word, code) constinit stsType word##Type = {code, 0};
#define TS_DEFINE_SINGLE_SEQUENCE(word)                  \
  constinit sTypelist word##Typelist = {1, &word##Type}; \
  constinit sTypelist* p##word##Typelist = &word##Typelist;
#define TS_DEFINE_SEQUENCE(name, ...)                                           \
  constinit stsType name##Type[TS_SIG_COUNT(__VA_ARGS__)] = {                   \
      TS_PP_MAP(TS_TYPE_ENTRY, __VA_ARGS__)};                                   \
  constinit sTypelist name##Typelist = {TS_SIG_COUNT(__VA_ARGS__), name##Type}; \
  constinit sTypelist* p##name##Typelist = &name##Typelist;
#define TS_DEFINE_SIGNATURE(name, sequence, result)                                    \
  constinit sFunctionInfo val_##name = {nullptr, &sequence##Typelist, {result, 0}, 0}; \
  constinit sFunctionInfo* name = &val_##name;
#define TS_DEFINE_GENERIC(n)                                                    \
  constinit stsType AnyType##n[n] = {TS_PP_REPEAT_##n(TS_ANY_ENTRY)};           \
  constinit sTypelist AnyTypelist##n = {n, AnyType##n};                         \
  constinit sFunctionInfo AnyInfo##n = {nullptr, &AnyTypelist##n, {Any, 0}, 0}; \
  constinit sFunctionInfo* pAnyInfo##n = &AnyInfo##n;
#define TS_ANY_ENTRY() {Any, 0},

TS_SINGLE_TYPES(TS_DEFINE_SINGLE_TYPE)
TS_SINGLE_SEQUENCES(TS_DEFINE_SINGLE_SEQUENCE)
TS_TYPE_SEQUENCES(TS_DEFINE_SEQUENCE)

constinit sTypelist VarTypelist = {0, nullptr};

TS_SIGNATURES(TS_DEFINE_SIGNATURE)
TS_GENERIC_ARITIES(TS_DEFINE_GENERIC)
