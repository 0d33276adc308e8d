// Shared function signatures: the single types, the type sequences with their typelists, and
// the signature records that every function pack points at. All of it is initialised data;
// clients use the objects by address and never copy them.
#pragma once

#include "values/records.h"

// Number of macro arguments (1 to 12).
#define TS_SIG_COUNT(...) TS_SIG_COUNT_(__VA_ARGS__, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define TS_SIG_COUNT_(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, n, ...) n

// The exported single types: X(word, kind code). `ListType` carries the code of Mat.
#define TS_SINGLE_TYPES(X) \
  X(Any, Any)              \
  X(Component, Component)  \
  X(Err, Err)              \
  X(Fun, Fun)              \
  X(GlobList, GlobList)    \
  X(Id, Id)                \
  X(Lam, Lam)              \
  X(List, Mat)             \
  X(Mat, Mat)              \
  X(Num, Num)              \
  X(Rng, Rng)              \
  X(Str, Str)              \
  X(Unit, Unit)

// Sequences of one kind; the single type serves as their one-entry array: X(word).
#define TS_SINGLE_SEQUENCES(X) \
  X(Any) X(Fun) X(GlobList) X(Id) X(Lam) X(List) X(Mat) X(Num) X(Rng) X(Str) X(Unit)

// Sequences of several kinds: X(name, kinds in argument order). Inside a sequence List is 6.
#define TS_TYPE_SEQUENCES(X)                                                                  \
  X(AnyAny, Any, Any)                                                                         \
  X(AnyAnyAny, Any, Any, Any)                                                                 \
  X(AnyAnyComponent, Any, Any, Component)                                                     \
  X(AnyAnyLam, Any, Any, Lam)                                                                 \
  X(AnyAnyLamNum, Any, Any, Lam, Num)                                                         \
  X(AnyAnyNumLamNum, Any, Any, Num, Lam, Num)                                                 \
  X(AnyLam, Any, Lam)                                                                         \
  X(GlobListAny, GlobList, Any)                                                               \
  X(GlobListAnyAnyAny, GlobList, Any, Any, Any)                                               \
  X(GlobListAnyAnyComponent, GlobList, Any, Any, Component)                                   \
  X(LamLamId, Lam, Lam, Id)                                                                   \
  X(LamLamLamNumNumNumMatNumNumNumNum, Lam, Lam, Lam, Num, Num, Num, Mat, Num, Num, Num, Num) \
  X(LamNum, Lam, Num)                                                                         \
  X(LamNumMatNum, Lam, Num, Mat, Num)                                                         \
  X(LamNumMatNumNum, Lam, Num, Mat, Num, Num)                                                 \
  X(LamNumMatNumNumNum, Lam, Num, Mat, Num, Num, Num)                                         \
  X(LamNumNum, Lam, Num, Num)                                                                 \
  X(LamNumNumNum, Lam, Num, Num, Num)                                                         \
  X(LamNumNumNumAny, Lam, Num, Num, Num, Any)                                                 \
  X(LamNumNumNumNum, Lam, Num, Num, Num, Num)                                                 \
  X(LamNumNumNumNumNum, Lam, Num, Num, Num, Num, Num)                                         \
  X(LamNumNumNumNumNumMatNumNum, Lam, Num, Num, Num, Num, Num, Mat, Num, Num)                 \
  X(LamNumNumNumNumNumNum, Lam, Num, Num, Num, Num, Num, Num)                                 \
  X(LamNumNumNumNumNumNumNumNum, Lam, Num, Num, Num, Num, Num, Num, Num, Num)                 \
  X(ListListLam, List, List, Lam)                                                             \
  X(ListNum, List, Num)                                                                       \
  X(MatLam, Mat, Lam)                                                                         \
  X(MatMat, Mat, Mat)                                                                         \
  X(MatMatLam, Mat, Mat, Lam)                                                                 \
  X(MatMatMatMat, Mat, Mat, Mat, Mat)                                                         \
  X(MatMatMatMatMatMatMatNum, Mat, Mat, Mat, Mat, Mat, Mat, Mat, Num)                         \
  X(MatMatMatNum, Mat, Mat, Mat, Num)                                                         \
  X(MatMatNum, Mat, Mat, Num)                                                                 \
  X(MatMatNumNum, Mat, Mat, Num, Num)                                                         \
  X(MatMatNumNumNumLamLamLamLam, Mat, Mat, Num, Num, Num, Lam, Lam, Lam, Lam)                 \
  X(MatNum, Mat, Num)                                                                         \
  X(MatNumNum, Mat, Num, Num)                                                                 \
  X(MatNumNumLamLamLam, Mat, Num, Num, Lam, Lam, Lam)                                         \
  X(MatNumNumNumLam, Mat, Num, Num, Num, Lam)                                                 \
  X(MatNumNumNumLamLamNum, Mat, Num, Num, Num, Lam, Lam, Num)                                 \
  X(MatNumNumNumLamLamNumNum, Mat, Num, Num, Num, Lam, Lam, Num, Num)                         \
  X(MatNumNumNumLamNum, Mat, Num, Num, Num, Lam, Num)                                         \
  X(MatNumNumNumLamNumNum, Mat, Num, Num, Num, Lam, Num, Num)                                 \
  X(NumLamNumNum, Num, Lam, Num, Num)                                                         \
  X(NumNum, Num, Num)                                                                         \
  X(NumNumLam, Num, Num, Lam)                                                                 \
  X(NumNumNum, Num, Num, Num)                                                                 \
  X(NumNumNumMat, Num, Num, Num, Mat)                                                         \
  X(NumNumNumNum, Num, Num, Num, Num)                                                         \
  X(NumNumNumNumNumNumNum, Num, Num, Num, Num, Num, Num, Num)                                 \
  X(RngLam, Rng, Lam)                                                                         \
  X(RngRng, Rng, Rng)                                                                         \
  X(StrAny, Str, Any)                                                                         \
  X(UnitNum, Unit, Num)                                                                       \
  X(UnitUnit, Unit, Unit)                                                                     \
  X(AnyAnyAnyAny, Any, Any, Any, Any)                                                         \
  X(AnyAnyAnyAnyAny, Any, Any, Any, Any, Any)                                                 \
  X(AnyAnyAnyAnyAnyAny, Any, Any, Any, Any, Any, Any)                                         \
  X(AnyAnyAnyAnyAnyAnyAny, Any, Any, Any, Any, Any, Any, Any)                                 \
  X(AnyAnyAnyAnyAnyAnyAnyAny, Any, Any, Any, Any, Any, Any, Any, Any)                         \
  X(AnyAnyAnyAnyAnyAnyAnyAnyAny, Any, Any, Any, Any, Any, Any, Any, Any, Any)                 \
  X(AnyAnyAnyAnyAnyAnyAnyAnyAnyAny, Any, Any, Any, Any, Any, Any, Any, Any, Any, Any)         \
  X(AnyAnyAnyAnyAnyAnyAnyAnyAnyAnyAny, Any, Any, Any, Any, Any, Any, Any, Any, Any, Any, Any)

// Named signatures: X(name, argument sequence, result kind). The sequence Var is the
// variable-arity typelist `VarTypelist`.
#define TS_SIGNATURES(X)                                                                        \
  X(Any_to_Any, Any, Any)                                                                       \
  X(Any_to_List, Any, List)                                                                     \
  X(Any_to_Mat, Any, Mat)                                                                       \
  X(Any_to_Num, Any, Num)                                                                       \
  X(Any_to_Str, Any, Str)                                                                       \
  X(Any_to_Unit, Any, Unit)                                                                     \
  X(Any_Any_to_APair, AnyAny, APair)                                                            \
  X(Any_Any_to_Any, AnyAny, Any)                                                                \
  X(Any_Any_to_Mat, AnyAny, Mat)                                                                \
  X(Any_Any_to_Num, AnyAny, Num)                                                                \
  X(Any_Any_to_Str, AnyAny, Str)                                                                \
  X(Any_Any_Any_to_Any, AnyAnyAny, Any)                                                         \
  X(Any_Any_Any_to_Mat, AnyAnyAny, Mat)                                                         \
  X(Any_Any_Any_to_Num, AnyAnyAny, Num)                                                         \
  X(Any_Any_Any_to_Str, AnyAnyAny, Str)                                                         \
  X(Any_Any_Any_Any_to_Any, AnyAnyAnyAny, Any)                                                  \
  X(Any_Any_Any_Any_to_Mat, AnyAnyAnyAny, Mat)                                                  \
  X(Any_Any_Any_Any_to_Num, AnyAnyAnyAny, Num)                                                  \
  X(Any_Any_Any_Any_Any_to_Any, AnyAnyAnyAnyAny, Any)                                           \
  X(Any_Any_Any_Any_Any_to_Mat, AnyAnyAnyAnyAny, Mat)                                           \
  X(Any_Any_Any_Any_Any_to_Num, AnyAnyAnyAnyAny, Num)                                           \
  X(Any_Any_Any_Any_Any_Any_to_Any, AnyAnyAnyAnyAnyAny, Any)                                    \
  X(Any_Any_Any_Any_Any_Any_to_Mat, AnyAnyAnyAnyAnyAny, Mat)                                    \
  X(Any_Any_Any_Any_Any_Any_Any_to_Any, AnyAnyAnyAnyAnyAnyAny, Any)                             \
  X(Any_Any_Any_Any_Any_Any_Any_to_Mat, AnyAnyAnyAnyAnyAnyAny, Mat)                             \
  X(Any_Any_Any_Any_Any_Any_Any_to_Unit, AnyAnyAnyAnyAnyAnyAny, Unit)                           \
  X(Any_Any_Any_Any_Any_Any_Any_Any_to_Any, AnyAnyAnyAnyAnyAnyAnyAny, Any)                      \
  X(Any_Any_Any_Any_Any_Any_Any_Any_to_Mat, AnyAnyAnyAnyAnyAnyAnyAny, Mat)                      \
  X(Any_Any_Any_Any_Any_Any_Any_Any_Any_to_Any, AnyAnyAnyAnyAnyAnyAnyAnyAny, Any)               \
  X(Any_Any_Any_Any_Any_Any_Any_Any_Any_Any_to_Any, AnyAnyAnyAnyAnyAnyAnyAnyAnyAny, Any)        \
  X(Any_Any_Any_Any_Any_Any_Any_Any_Any_Any_Any_to_Mat, AnyAnyAnyAnyAnyAnyAnyAnyAnyAnyAny, Mat) \
  X(Any_Any_Component_to_Any, AnyAnyComponent, Any)                                             \
  X(Any_Any_Lam_Num_to_Mat, AnyAnyLamNum, Mat)                                                  \
  X(Any_Any_Lam_to_Mat, AnyAnyLam, Mat)                                                         \
  X(Any_Any_Num_Lam_Num_to_Mat, AnyAnyNumLamNum, Mat)                                           \
  X(Any_Lam_to_Any, AnyLam, Any)                                                                \
  X(Any_Lam_to_Mat, AnyLam, Mat)                                                                \
  X(GlobList_to_Any, GlobList, Any)                                                             \
  X(GlobList_Any_to_Any, GlobListAny, Any)                                                      \
  X(GlobList_Any_Any_Any_to_Any, GlobListAnyAnyAny, Any)                                        \
  X(GlobList_Any_Any_Component_to_Any, GlobListAnyAnyComponent, Any)                            \
  X(Id_to_Err, Id, Err)                                                                         \
  X(Id_to_Unit, Id, Unit)                                                                       \
  X(Lam_to_Any, Lam, Any)                                                                       \
  X(Lam_Lam_Id_to_Any, LamLamId, Any)                                                           \
  X(Lam_Lam_Lam_Num_Num_Num_Mat_Num_Num_Num_Num_to_Mat, LamLamLamNumNumNumMatNumNumNumNum, Mat) \
  X(Lam_Num_Mat_Num_to_Mat, LamNumMatNum, Mat)                                                  \
  X(Lam_Num_Mat_Num_Num_to_Mat, LamNumMatNumNum, Mat)                                           \
  X(Lam_Num_Mat_Num_Num_Num_to_Mat, LamNumMatNumNumNum, Mat)                                    \
  X(Lam_Num_to_Num, LamNum, Num)                                                                \
  X(Lam_Num_Num_to_Mat, LamNumNum, Mat)                                                         \
  X(Lam_Num_Num_to_Num, LamNumNum, Num)                                                         \
  X(Lam_Num_Num_Num_to_Mat, LamNumNumNum, Mat)                                                  \
  X(Lam_Num_Num_Num_to_Num, LamNumNumNum, Num)                                                  \
  X(Lam_Num_Num_Num_Any_to_Num, LamNumNumNumAny, Num)                                           \
  X(Lam_Num_Num_Num_Num_to_Mat, LamNumNumNumNum, Mat)                                           \
  X(Lam_Num_Num_Num_Num_to_Num, LamNumNumNumNum, Num)                                           \
  X(Lam_Num_Num_Num_Num_Num_to_Mat, LamNumNumNumNumNum, Mat)                                    \
  X(Lam_Num_Num_Num_Num_Num_to_Num, LamNumNumNumNumNum, Num)                                    \
  X(Lam_Num_Num_Num_Num_Num_Num_to_Mat, LamNumNumNumNumNumNum, Mat)                             \
  X(Lam_Num_Num_Num_Num_Num_Mat_Num_Num_to_Mat, LamNumNumNumNumNumMatNumNum, Mat)               \
  X(Lam_Num_Num_Num_Num_Num_Mat_Num_Num_to_Num, LamNumNumNumNumNumMatNumNum, Num)               \
  X(Lam_Num_Num_Num_Num_Num_Num_Num_Num_to_Mat, LamNumNumNumNumNumNumNumNum, Mat)               \
  X(Lam_Num_Num_Num_Num_Num_Num_Num_Num_to_Num, LamNumNumNumNumNumNumNumNum, Num)               \
  X(List_to_Mat, List, Mat)                                                                     \
  X(List_List_Lam_to_Any, ListListLam, Any)                                                     \
  X(List_Num_to_Any, ListNum, Any)                                                              \
  X(Mat_to_Any, Mat, Any)                                                                       \
  X(Mat_to_Mat, Mat, Mat)                                                                       \
  X(Mat_to_Num, Mat, Num)                                                                       \
  X(Mat_Lam_to_Mat, MatLam, Mat)                                                                \
  X(Mat_Mat_to_Mat, MatMat, Mat)                                                                \
  X(Mat_Mat_to_Num, MatMat, Num)                                                                \
  X(Mat_Mat_Lam_to_Mat, MatMatLam, Mat)                                                         \
  X(Mat_Mat_Num_to_Mat, MatMatNum, Mat)                                                         \
  X(Mat_Mat_Num_Num_to_Num, MatMatNumNum, Num)                                                  \
  X(Mat_Mat_Num_Num_Num_Lam_Lam_Lam_Lam_to_Mat, MatMatNumNumNumLamLamLamLam, Mat)               \
  X(Mat_Mat_Mat_Mat_to_Num, MatMatMatMat, Num)                                                  \
  X(Mat_Mat_Mat_Num_to_Num, MatMatMatNum, Num)                                                  \
  X(Mat_Mat_Mat_Mat_Mat_Mat_Mat_Num_to_Mat, MatMatMatMatMatMatMatNum, Mat)                      \
  X(Mat_Num_to_Lam, MatNum, Lam)                                                                \
  X(Mat_Num_to_Mat, MatNum, Mat)                                                                \
  X(Mat_Num_Num_to_Mat, MatNumNum, Mat)                                                         \
  X(Mat_Num_Num_Lam_Lam_Lam_to_Mat, MatNumNumLamLamLam, Mat)                                    \
  X(Mat_Num_Num_Num_Lam_to_Num, MatNumNumNumLam, Num)                                           \
  X(Mat_Num_Num_Num_Lam_Num_to_Mat, MatNumNumNumLamNum, Mat)                                    \
  X(Mat_Num_Num_Num_Lam_Num_Num_to_Mat, MatNumNumNumLamNumNum, Mat)                             \
  X(Mat_Num_Num_Num_Lam_Lam_Num_to_Mat, MatNumNumNumLamLamNum, Mat)                             \
  X(Mat_Num_Num_Num_Lam_Lam_Num_Num_to_Mat, MatNumNumNumLamLamNumNum, Mat)                      \
  X(Num_to_Mat, Num, Mat)                                                                       \
  X(Num_to_Num, Num, Num)                                                                       \
  X(Num_Num_to_Mat, NumNum, Mat)                                                                \
  X(Num_Num_to_Num, NumNum, Num)                                                                \
  X(Num_Num_Lam_to_Any, NumNumLam, Any)                                                         \
  X(Num_Num_Num_to_Mat, NumNumNum, Mat)                                                         \
  X(Num_Num_Num_to_Num, NumNumNum, Num)                                                         \
  X(Num_Num_Num_Mat_to_Mat, NumNumNumMat, Mat)                                                  \
  X(Num_Num_Num_Num_to_Num, NumNumNumNum, Num)                                                  \
  X(Num_Lam_Num_Num_to_Num, NumLamNumNum, Num)                                                  \
  X(Rng_to_Mat, Rng, Mat)                                                                       \
  X(Rng_Rng_to_Mat, RngRng, Mat)                                                                \
  X(Rng_Lam_to_Num, RngLam, Num)                                                                \
  X(Str_to_Any, Str, Any)                                                                       \
  X(Str_to_Mat, Str, Mat)                                                                       \
  X(Str_to_Str, Str, Str)                                                                       \
  X(Str_Any_to_Num, StrAny, Num)                                                                \
  X(Unit_to_Unit, Unit, Unit)                                                                   \
  X(Unit_Num_to_Unit, UnitNum, Unit)                                                            \
  X(Unit_Unit_to_Unit, UnitUnit, Unit)                                                          \
  X(Variable_to_Any, Var, Any)                                                                  \
  X(Variable_to_List, Var, List)                                                                \
  X(Variable_to_Mat, Var, Mat)                                                                  \
  X(Variable_to_Num, Var, Num)                                                                  \
  X(Variable_to_Str, Var, Str)                                                                  \
  X(Variable_to_Unit, Var, Unit)

// Generic signatures of n Any arguments with result Any: X(n).
#define TS_GENERIC_ARITIES(X)                                                                   \
  X(1)                                                                                          \
  X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) \
      X(19) X(20) X(21) X(22) X(23) X(24) X(25)

#define TS_DECLARE_SINGLE_TYPE(word, code) extern stsType word##Type;
#define TS_DECLARE_SINGLE_SEQUENCE(word) \
  extern sTypelist word##Typelist;       \
  extern sTypelist* p##word##Typelist;
#define TS_DECLARE_SEQUENCE(name, ...)                  \
  extern stsType name##Type[TS_SIG_COUNT(__VA_ARGS__)]; \
  extern sTypelist name##Typelist;                      \
  extern sTypelist* p##name##Typelist;
#define TS_DECLARE_SIGNATURE(name, sequence, result) \
  extern sFunctionInfo val_##name;                   \
  extern sFunctionInfo* name;
#define TS_DECLARE_GENERIC(n)      \
  extern stsType AnyType##n[n];    \
  extern sTypelist AnyTypelist##n; \
  extern sFunctionInfo AnyInfo##n; \
  extern sFunctionInfo* pAnyInfo##n;

TS_SINGLE_TYPES(TS_DECLARE_SINGLE_TYPE)
TS_SINGLE_SEQUENCES(TS_DECLARE_SINGLE_SEQUENCE)
TS_TYPE_SEQUENCES(TS_DECLARE_SEQUENCE)
TS_SIGNATURES(TS_DECLARE_SIGNATURE)
TS_GENERIC_ARITIES(TS_DECLARE_GENERIC)

// Variable arity: arity 0 and no type array.
extern sTypelist VarTypelist;

#undef TS_DECLARE_SINGLE_TYPE
#undef TS_DECLARE_SINGLE_SEQUENCE
#undef TS_DECLARE_SEQUENCE
#undef TS_DECLARE_SIGNATURE
#undef TS_DECLARE_GENERIC
