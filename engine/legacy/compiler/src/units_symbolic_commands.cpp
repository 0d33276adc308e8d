// The unit rules of the symbolic menu commands, which reach the engine as applications of
// kernel procedures by name.
#include <cstring>

#include "units_analyzer.h"

namespace legacy {

namespace {

struct CommandRule {
  const char* name;
  const char* rule;  // null: the command keeps its operand's unit
};

constexpr CommandRule COMMANDS[] = {
    {"menu_tsry_transpose", "-EqDims"}, {"tsry_coeffs", "-VDimless"},      {"tsry_collect", nullptr},
    {"tsry_expand", nullptr},           {"tsry_menu_diff", "-DimsLikeDiv"}, {"tsry_menu_eval", nullptr},
    {"tsry_menu_evalc", nullptr},       {"tsry_menu_evalf", nullptr},       {"tsry_menu_int", "-DimsLikeMult"},
    {"tsry_menu_solve", "-VDimless"},   {"tsry_mfactor", nullptr},          {"tsry_simplify", nullptr},
};

}  // namespace

bool SymbolicCommandUnitRule(const char* name, const char** rule) {
  if (name == nullptr) return false;
  for (const CommandRule& c : COMMANDS)
    if (std::strcmp(c.name, name) == 0) {
      if (rule != nullptr) *rule = c.rule;
      return true;
    }
  return false;
}

}  // namespace legacy
