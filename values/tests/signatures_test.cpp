// The shared signature data: the exact set of exported names, and every typelist and result
// kind checked against what its name says.
#include "gcext/gc_containers.h"
#include "values/signatures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every type sequence and every named signature that the library must export.
const char* const EXPECTED_SEQUENCES =
    "Any AnyAny AnyAnyAny AnyAnyComponent AnyAnyLam AnyAnyLamNum AnyAnyNumLamNum AnyLam Fun "
    "GlobList GlobListAny GlobListAnyAnyAny GlobListAnyAnyComponent Id Lam LamLamId "
    "LamLamLamNumNumNumMatNumNumNumNum LamNum LamNumMatNum LamNumMatNumNum LamNumMatNumNumNum "
    "LamNumNum LamNumNumNum LamNumNumNumAny LamNumNumNumNum LamNumNumNumNumNum "
    "LamNumNumNumNumNumMatNumNum LamNumNumNumNumNumNum LamNumNumNumNumNumNumNumNum List "
    "ListListLam ListNum Mat MatLam MatMat MatMatLam MatMatMatMat MatMatMatMatMatMatMatNum "
    "MatMatMatNum MatMatNum MatMatNumNum MatMatNumNumNumLamLamLamLam MatNum MatNumNum "
    "MatNumNumLamLamLam MatNumNumNumLam MatNumNumNumLamLamNum MatNumNumNumLamLamNumNum "
    "MatNumNumNumLamNum MatNumNumNumLamNumNum Num NumLamNumNum NumNum NumNumLam NumNumNum "
    "NumNumNumMat NumNumNumNum NumNumNumNumNumNumNum Rng RngLam RngRng Str StrAny Unit UnitNum "
    "UnitUnit Var AnyAnyAnyAny AnyAnyAnyAnyAny AnyAnyAnyAnyAnyAny AnyAnyAnyAnyAnyAnyAny "
    "AnyAnyAnyAnyAnyAnyAnyAny AnyAnyAnyAnyAnyAnyAnyAnyAny AnyAnyAnyAnyAnyAnyAnyAnyAnyAny "
    "AnyAnyAnyAnyAnyAnyAnyAnyAnyAnyAny ";

const char* const EXPECTED_SIGNATURES =
    "Any_to_Any Any_to_List Any_to_Mat Any_to_Num Any_to_Str Any_to_Unit Any_Any_to_APair "
    "Any_Any_to_Any Any_Any_to_Mat Any_Any_to_Num Any_Any_to_Str Any_Any_Any_to_Any "
    "Any_Any_Any_to_Mat Any_Any_Any_to_Num Any_Any_Any_to_Str Any_Any_Any_Any_to_Any "
    "Any_Any_Any_Any_to_Mat Any_Any_Any_Any_to_Num Any_Any_Any_Any_Any_to_Any "
    "Any_Any_Any_Any_Any_to_Mat Any_Any_Any_Any_Any_to_Num Any_Any_Any_Any_Any_Any_to_Any "
    "Any_Any_Any_Any_Any_Any_to_Mat Any_Any_Any_Any_Any_Any_Any_to_Any "
    "Any_Any_Any_Any_Any_Any_Any_to_Mat Any_Any_Any_Any_Any_Any_Any_to_Unit "
    "Any_Any_Any_Any_Any_Any_Any_Any_to_Any Any_Any_Any_Any_Any_Any_Any_Any_to_Mat "
    "Any_Any_Any_Any_Any_Any_Any_Any_Any_to_Any Any_Any_Any_Any_Any_Any_Any_Any_Any_Any_to_Any "
    "Any_Any_Any_Any_Any_Any_Any_Any_Any_Any_Any_to_Mat Any_Any_Component_to_Any "
    "Any_Any_Lam_Num_to_Mat Any_Any_Lam_to_Mat Any_Any_Num_Lam_Num_to_Mat Any_Lam_to_Any "
    "Any_Lam_to_Mat GlobList_to_Any GlobList_Any_to_Any GlobList_Any_Any_Any_to_Any "
    "GlobList_Any_Any_Component_to_Any Id_to_Err Id_to_Unit Lam_to_Any Lam_Lam_Id_to_Any "
    "Lam_Lam_Lam_Num_Num_Num_Mat_Num_Num_Num_Num_to_Mat Lam_Num_Mat_Num_to_Mat "
    "Lam_Num_Mat_Num_Num_to_Mat Lam_Num_Mat_Num_Num_Num_to_Mat Lam_Num_to_Num "
    "Lam_Num_Num_to_Mat Lam_Num_Num_to_Num Lam_Num_Num_Num_to_Mat Lam_Num_Num_Num_to_Num "
    "Lam_Num_Num_Num_Any_to_Num Lam_Num_Num_Num_Num_to_Mat Lam_Num_Num_Num_Num_to_Num "
    "Lam_Num_Num_Num_Num_Num_to_Mat Lam_Num_Num_Num_Num_Num_to_Num "
    "Lam_Num_Num_Num_Num_Num_Num_to_Mat Lam_Num_Num_Num_Num_Num_Mat_Num_Num_to_Mat "
    "Lam_Num_Num_Num_Num_Num_Mat_Num_Num_to_Num Lam_Num_Num_Num_Num_Num_Num_Num_Num_to_Mat "
    "Lam_Num_Num_Num_Num_Num_Num_Num_Num_to_Num List_to_Mat List_List_Lam_to_Any "
    "List_Num_to_Any Mat_to_Any Mat_to_Mat Mat_to_Num Mat_Lam_to_Mat Mat_Mat_to_Mat "
    "Mat_Mat_to_Num Mat_Mat_Lam_to_Mat Mat_Mat_Num_to_Mat Mat_Mat_Num_Num_to_Num "
    "Mat_Mat_Num_Num_Num_Lam_Lam_Lam_Lam_to_Mat Mat_Mat_Mat_Mat_to_Num Mat_Mat_Mat_Num_to_Num "
    "Mat_Mat_Mat_Mat_Mat_Mat_Mat_Num_to_Mat Mat_Num_to_Lam Mat_Num_to_Mat Mat_Num_Num_to_Mat "
    "Mat_Num_Num_Lam_Lam_Lam_to_Mat Mat_Num_Num_Num_Lam_to_Num Mat_Num_Num_Num_Lam_Num_to_Mat "
    "Mat_Num_Num_Num_Lam_Num_Num_to_Mat Mat_Num_Num_Num_Lam_Lam_Num_to_Mat "
    "Mat_Num_Num_Num_Lam_Lam_Num_Num_to_Mat Num_to_Mat Num_to_Num Num_Num_to_Mat Num_Num_to_Num "
    "Num_Num_Lam_to_Any Num_Num_Num_to_Mat Num_Num_Num_to_Num Num_Num_Num_Mat_to_Mat "
    "Num_Num_Num_Num_to_Num Num_Lam_Num_Num_to_Num Rng_to_Mat Rng_Rng_to_Mat Rng_Lam_to_Num "
    "Str_to_Any Str_to_Mat Str_to_Str Str_Any_to_Num Unit_to_Unit Unit_Num_to_Unit "
    "Unit_Unit_to_Unit Variable_to_Any Variable_to_List Variable_to_Mat Variable_to_Num "
    "Variable_to_Str Variable_to_Unit ";

std::set<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::set<std::string> out;
  for (std::string w; in >> w;) out.insert(w);
  return out;
}

// Kind codes of the words that name kinds, as sequences use them.
const std::map<std::string, int32_t> KIND_CODES = {
    {"Any", 1},   {"Num", 2},       {"Str", 3},    {"Fun", 4},  {"Mat", 5},
    {"List", 6},  {"Lam", 8},       {"Id", 10},    {"Rng", 16}, {"Component", 19},
    {"Unit", 29}, {"GlobList", 31}, {"APair", 22}, {"Err", 0},
};

// "MatNumNum" -> {5, 2, 2}; a one-word sequence uses the single type (List is 5 there).
std::vector<int32_t> kinds_of_sequence(std::string name) {
  std::vector<int32_t> kinds;
  std::vector<std::string> parts;
  while (!name.empty()) {
    std::string best;
    for (const auto& [word, code] : KIND_CODES) {
      if (name.rfind(word, 0) == 0 && word.size() > best.size()) best = word;
    }
    if (best.empty()) ADD_FAILURE() << "unknown kind in " << name;
    if (best.empty()) break;
    parts.push_back(best);
    name.erase(0, best.size());
  }
  for (const auto& part : parts) kinds.push_back(KIND_CODES.at(part));
  if (parts.size() == 1 && parts[0] == "List") kinds[0] = Mat;
  return kinds;
}

std::vector<int32_t> kinds_of(const sTypelist& list) {
  std::vector<int32_t> kinds;
  for (int32_t i = 0; i < list.arity; ++i) {
    EXPECT_EQ(list.thelist[i].info, 0);
    kinds.push_back(list.thelist[i].myType);
  }
  return kinds;
}

struct Sequence {
  std::string name;
  sTypelist* typelist;
  sTypelist* pointer;
  stsType* array;
};

std::vector<Sequence> all_sequences() {
  std::vector<Sequence> out;
#define TS_SINGLE(word) out.push_back({#word, &word##Typelist, p##word##Typelist, &word##Type});
#define TS_MULTI(name, ...) out.push_back({#name, &name##Typelist, p##name##Typelist, name##Type});
  TS_SINGLE_SEQUENCES(TS_SINGLE)
  TS_TYPE_SEQUENCES(TS_MULTI)
#undef TS_SINGLE
#undef TS_MULTI
  out.push_back({"Var", &VarTypelist, &VarTypelist, nullptr});
  return out;
}

struct Signature {
  std::string name;
  sFunctionInfo* pointer;
  sFunctionInfo* record;
};

std::vector<Signature> all_signatures() {
  std::vector<Signature> out;
#define TS_SIGNATURE(name, sequence, result) out.push_back({#name, name, &val_##name});
  TS_SIGNATURES(TS_SIGNATURE)
#undef TS_SIGNATURE
  return out;
}

TEST(Signatures, MatNumToMat) {
  ASSERT_EQ(Mat_Num_to_Mat, &val_Mat_Num_to_Mat);
  EXPECT_EQ(Mat_Num_to_Mat->explicit_args, &MatNumTypelist);
  EXPECT_EQ(pMatNumTypelist, &MatNumTypelist);
  EXPECT_EQ(MatNumTypelist.arity, 2);
  EXPECT_EQ(MatNumTypelist.thelist, MatNumType);
  EXPECT_EQ(MatNumType[0].myType, Mat);
  EXPECT_EQ(MatNumType[1].myType, Num);
  EXPECT_EQ(Mat_Num_to_Mat->ResultType.myType, 5);
  EXPECT_EQ(Mat_Num_to_Mat->implicit_args, nullptr);
  EXPECT_EQ(Mat_Num_to_Mat->flags, 0u);
}

TEST(Signatures, VariableArity) {
  EXPECT_EQ(VarTypelist.arity, 0);
  EXPECT_EQ(VarTypelist.thelist, nullptr);
  for (sFunctionInfo* info : {Variable_to_Any, Variable_to_List, Variable_to_Mat, Variable_to_Num,
                              Variable_to_Str, Variable_to_Unit}) {
    EXPECT_EQ(info->explicit_args, &VarTypelist);
  }
  EXPECT_EQ(Variable_to_Num->ResultType.myType, Num);
  EXPECT_EQ(Variable_to_List->ResultType.myType, List);
}

TEST(Signatures, SingleTypes) {
  const std::map<std::string, int32_t> expected = {
      {"Any", 1},  {"Component", 19}, {"Err", 0},  {"Fun", 4}, {"GlobList", 31},
      {"Id", 10},  {"Lam", 8},        {"List", 5}, {"Mat", 5}, {"Num", 2},
      {"Rng", 16}, {"Str", 3},        {"Unit", 29}};
  ts::gc_map<std::string, const stsType*> exported;
#define TS_SINGLE(word, code) exported[#word] = &word##Type;
  TS_SINGLE_TYPES(TS_SINGLE)
#undef TS_SINGLE
  ASSERT_EQ(exported.size(), expected.size());
  for (const auto& [word, code] : expected) {
    ASSERT_TRUE(exported.count(word)) << word;
    EXPECT_EQ(exported[word]->myType, code) << word;
    EXPECT_EQ(exported[word]->info, 0) << word;
  }
  EXPECT_EQ(ListTypelist.thelist, &ListType);
  EXPECT_EQ(List_to_Mat->explicit_args->thelist[0].myType, Mat);
  EXPECT_EQ(ListListLamType[0].myType, List);
}

TEST(Signatures, EverySequenceMatchesItsName) {
  const std::vector<Sequence> sequences = all_sequences();
  std::set<std::string> names;
  for (const Sequence& s : sequences) {
    names.insert(s.name);
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.pointer, s.typelist);
    EXPECT_EQ(s.typelist->thelist, s.array);
    if (s.name == "Var") continue;
    EXPECT_EQ(kinds_of(*s.typelist), kinds_of_sequence(s.name));
  }
  EXPECT_EQ(sequences.size(), 75u);
  EXPECT_EQ(names, words(EXPECTED_SEQUENCES));
}

TEST(Signatures, EverySignatureMatchesItsName) {
  std::map<std::string, const sTypelist*> typelists;
  for (const Sequence& s : all_sequences()) typelists[s.name] = s.typelist;

  const std::vector<Signature> signatures = all_signatures();
  std::set<std::string> names;
  for (const Signature& s : signatures) {
    names.insert(s.name);
    SCOPED_TRACE(s.name);
    ASSERT_EQ(s.pointer, s.record);
    const size_t to = s.name.rfind("_to_");
    ASSERT_NE(to, std::string::npos);
    std::string sequence = s.name.substr(0, to);
    const std::string result = s.name.substr(to + 4);
    std::erase(sequence, '_');
    if (sequence == "Variable") sequence = "Var";
    EXPECT_EQ(s.record->explicit_args, typelists[sequence]);
    EXPECT_EQ(s.record->ResultType.myType, KIND_CODES.at(result));
    EXPECT_EQ(s.record->ResultType.info, 0);
    EXPECT_EQ(s.record->implicit_args, nullptr);
    EXPECT_EQ(s.record->flags, 0u);
  }
  EXPECT_EQ(signatures.size(), 115u);
  EXPECT_EQ(names, words(EXPECTED_SIGNATURES));
}

TEST(Signatures, GenericAnyArities) {
  struct Generic {
    int n;
    stsType* array;
    sTypelist* typelist;
    sFunctionInfo* info;
    sFunctionInfo* pointer;
  };
  std::vector<Generic> all;
#define TS_GENERIC(n) all.push_back({n, AnyType##n, &AnyTypelist##n, &AnyInfo##n, pAnyInfo##n});
  TS_GENERIC_ARITIES(TS_GENERIC)
#undef TS_GENERIC
  ASSERT_EQ(all.size(), 25u);
  for (const Generic& g : all) {
    SCOPED_TRACE(g.n);
    EXPECT_EQ(g.pointer, g.info);
    EXPECT_EQ(g.info->explicit_args, g.typelist);
    EXPECT_EQ(g.typelist->thelist, g.array);
    EXPECT_EQ(kinds_of(*g.typelist), std::vector<int32_t>(g.n, Any));
    EXPECT_EQ(g.info->ResultType.myType, Any);
    EXPECT_EQ(g.info->implicit_args, nullptr);
    EXPECT_EQ(g.info->flags, 0u);
  }
  EXPECT_EQ(AnyInfo25.explicit_args->arity, 25);
  EXPECT_EQ(pAnyInfo3, &AnyInfo3);
  EXPECT_EQ(AnyTypelist3.thelist, AnyType3);
}

}  // namespace
