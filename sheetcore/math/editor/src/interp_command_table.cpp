// The command table: editing keys, the math palettes, Greek letters, symbolic keywords and
// modifiers, and the solver's method choices.
#include <algorithm>
#include <array>
#include <cctype>

#include "sheetmath/equation_commands.h"

namespace {

using G = CommandGroup;
using E = Enabling;
using F = Feed;

struct KeyRow {
  int code;
  const char* name;
};

// Keys by name for the typed-key syntax. Characters need no row; these are the commands and a
// few characters that are awkward to write.
constexpr KeyRow kKeys[] = {
    {CMD_REFRESH, "Refresh"},         {CMD_APPLY_FONTSTYLE, "Style"},    {CMD_APPLY_GREEK_FONT, "Greek"},
    {CMD_EQUATION, "Equation"},       {CMD_MATRIX_VECTOR, "MatrixVector"}, {CMD_WIDTH, "Width"},
    {CMD_UP, "Up"},                   {CMD_DOWN, "Down"},                {CMD_LEFT, "Left"},
    {CMD_RIGHT, "Right"},             {CMD_DELETE, "Backspace"},         {CMD_INSERT, "Insert"},
    {CMD_HOME, "Home"},               {CMD_END, "End"},                  {CMD_TAB, "Tab"},
    {CMD_BACKTAB, "Backtab"},         {CMD_PARENTHESES, "Parentheses"},  {CMD_FDELETE, "Delete"},
    {CMD_EQUAL, "Equal"},             {CMD_NOTEQUAL, "NotEqual"},        {CMD_GE, "GreaterEqual"},
    {CMD_LE, "LessEqual"},            {CMD_VECTORIZE, "Vectorize"},      {CMD_CROSS, "Cross"},
    {CMD_TRANS, "Transpose"},         {CMD_COLUMN, "Column"},            {CMD_MATRIX_SUM, "VectorSum"},
    {CMD_MATRIX, "Matrix"},           {CMD_CREATESURFACE, "Surface"},    {CMD_CREATESKETCH, "Sketch"},
    {CMD_INFINITY, "Infinity"},       {CMD_PI, "Pi"},                    {CMD_NTH_DERIV, "NthDerivative"},
    {CMD_EVALU, "Evaluate"},          {CMD_SUM, "Sum"},                  {CMD_ITERATE, "Product"},
    {CMD_CREATEPOLAR, "Polar"},       {CMD_CREATECONTOUR, "Contour"},    {CMD_INDEFINTG, "IndefiniteIntegral"},
    {CMD_LIMIT, "Limit"},             {CMD_LIMITPLUS, "LimitAbove"},     {CMD_LIMITMIN, "LimitBelow"},
    {CMD_CREATEXYZ, "Scatter"},       {CMD_CREATEVECTOR, "VectorField"}, {CMD_CREATEBAR3D, "Bars3D"},
    {CMD_PROG_ADD, "AddLine"},        {CMD_PROG_ASSIGN, "LocalAssign"},  {CMD_PROG_IF, "If"},
    {CMD_PROG_WHILE, "While"},        {CMD_PROG_BREAK, "Break"},         {CMD_PROG_RETURN, "Return"},
    {CMD_PROG_OTHER, "Otherwise"},    {CMD_PROG_FOR, "For"},             {CMD_NTH_ROOT, "NthRoot"},
    {CMD_PREFIX, "Prefix"},           {CMD_POSTFIX, "Postfix"},          {CMD_INFIX, "Infix"},
    {CMD_TREE, "TreeOperator"},       {CMD_CHEM, "Chemistry"},           {CMD_IM, "Imaginary"},
    {CMD_LAMBDA, "Lambda"},           {CMD_KEY_EVALU, "KeywordEvaluate"}, {CMD_PROG_ERROR, "OnError"},
    {CMD_PROG_CONTI, "Continue"},     {CMD_IDIVIDE, "IntegerDivide"},    {CMD_AND, "And"},
    {CMD_OR, "Or"},                   {CMD_NOT, "Not"},                  {CMD_XOR, "Xor"},
    {CMD_CTRL_SHIFT_8, "ImpliedTimes"}, {CMD_MIXED, "Mixed"},            {' ', "Space"},
    {'=', "Evaluation"},              {':', "Define"},                   {'~', "GlobalDefine"},
    {'@', "Graph"},                   {'&', "Integral"},                 {'?', "Derivative"},
    {'\\', "SquareRoot"},             {'|', "Abs"},
};

struct PaletteRow {
  int id;
  const char* handler;  // the menu text key, and the typed-key name without its family prefix
  G group;
  F feed;
  int code;
  const char* keys;
};

// Palette commands. Single keys feed `code`; the others feed `keys` in the typed-key syntax.
constexpr PaletteRow kPalettes[] = {
    {700, "ARITH_EVALU", G::arithmetic, F::key, '=', ""},
    {701, "ARITH_FACTORIAL", G::arithmetic, F::key, '!', ""},
    {702, "ARITH_IMAG", G::arithmetic, F::key, CMD_IM, ""},
    {703, "ARITH_RANGEVAR", G::arithmetic, F::key, ';', ""},
    {704, "ARITH_SUBS", G::arithmetic, F::key, '[', ""},
    {705, "ARITH_ABS", G::arithmetic, F::key, '|', ""},
    {706, "ARITH_LOG", G::arithmetic, F::function, 0, "log"},
    {707, "ARITH_EXP", G::arithmetic, F::grouped, 0, "e^"},
    {708, "ARITH_LN", G::arithmetic, F::function, 0, "ln"},
    {709, "ARITH_INVERSE", G::arithmetic, F::inverse, 0, ""},
    {710, "ARITH_POWER", G::arithmetic, F::key, '^', ""},
    {711, "ARITH_NTH_ROOT", G::arithmetic, F::key, CMD_NTH_ROOT, ""},
    {712, "ARITH_PI", G::arithmetic, F::grouped, 0, "p{Greek}"},
    {713, "ARITH_PARENTHESES", G::arithmetic, F::key, CMD_PARENTHESES, ""},
    {714, "ARITH_SQUARE", G::arithmetic, F::square, 0, ""},
    {715, "ARITH_SQ_RT", G::arithmetic, F::key, '\\', ""},
    {716, "ARITH_TANGENT", G::arithmetic, F::function, 0, "tan"},
    {717, "ARITH_7", G::arithmetic, F::key, '7', ""},
    {718, "ARITH_8", G::arithmetic, F::key, '8', ""},
    {719, "ARITH_9", G::arithmetic, F::key, '9', ""},
    {720, "ARITH_DIVISION", G::arithmetic, F::key, '/', ""},
    {722, "ARITH_COS", G::arithmetic, F::function, 0, "cos"},
    {723, "ARITH_4", G::arithmetic, F::key, '4', ""},
    {724, "ARITH_5", G::arithmetic, F::key, '5', ""},
    {725, "ARITH_6", G::arithmetic, F::key, '6', ""},
    {726, "ARITH_MULTI", G::arithmetic, F::key, '*', ""},
    {727, "ARITH_SIN", G::arithmetic, F::function, 0, "sin"},
    {728, "ARITH_1", G::arithmetic, F::key, '1', ""},
    {729, "ARITH_TWO", G::arithmetic, F::key, '2', ""},
    {730, "ARITH_3", G::arithmetic, F::key, '3', ""},
    {731, "ARITH_ADD", G::arithmetic, F::key, '+', ""},
    {732, "ARITH_ASSIGN", G::arithmetic, F::key, ':', ""},
    {733, "ARITH_DEC", G::arithmetic, F::key, '.', ""},
    {734, "ARITH_0", G::arithmetic, F::key, '0', ""},
    {735, "ARITH_SUBTRACT", G::arithmetic, F::key, '-', ""},
    {738, "CALC_LIMIT_BELOW", G::calculus, F::key, CMD_LIMITMIN, ""},
    {739, "CALC_DERIV", G::calculus, F::key, '?', ""},
    {740, "CALC_NTH_DERIV", G::calculus, F::key, CMD_NTH_DERIV, ""},
    {741, "CALC_INFINITY", G::calculus, F::key, CMD_INFINITY, ""},
    {742, "CALC_DEF_INTERG", G::calculus, F::key, '&', ""},
    {743, "CALC_SUM", G::calculus, F::key, CMD_SUM, ""},
    {744, "CALC_ITERATE", G::calculus, F::key, CMD_ITERATE, ""},
    {745, "CALC_INDEF_INTERG", G::calculus, F::key, CMD_INDEFINTG, ""},
    {746, "CALC_RV_SUM", G::calculus, F::key, '$', ""},
    {747, "CALC_RV_ITERATE", G::calculus, F::key, '#', ""},
    {748, "CALC_2_LIMIT", G::calculus, F::key, CMD_LIMIT, ""},
    {749, "CALC_LIMIT_ABOVE", G::calculus, F::key, CMD_LIMITPLUS, ""},
    {750, "EVALU_EQUAL", G::evaluation, F::key, CMD_EQUAL, ""},
    {751, "EVALU_NOTEQUAL", G::evaluation, F::key, CMD_NOTEQUAL, ""},
    {752, "EVALU_EVALU", G::evaluation, F::key, CMD_EVALU, ""},
    {753, "EVALU_ASSIGN", G::evaluation, F::key, '~', ""},
    {754, "EVALU_LESS", G::evaluation, F::key, '<', ""},
    {755, "EVALU_GREATER", G::evaluation, F::key, '>', ""},
    {756, "EVALU_LE", G::evaluation, F::key, CMD_LE, ""},
    {757, "EVALU_GE", G::evaluation, F::key, CMD_GE, ""},
    {758, "EVALU_PREFIX", G::evaluation, F::key, CMD_PREFIX, ""},
    {759, "EVALU_POSTFIX", G::evaluation, F::key, CMD_POSTFIX, ""},
    {760, "EVALU_INFIX", G::evaluation, F::key, CMD_INFIX, ""},
    {761, "EVALU_TREE", G::evaluation, F::key, CMD_TREE, ""},
    {763, "GRAPH_VECTOR", G::graph, F::key, CMD_CREATEVECTOR, ""},
    {764, "GRAPH_XYPLOT", G::graph, F::key, '@', ""},
    {767, "GRAPH_POLAR", G::graph, F::key, CMD_CREATEPOLAR, ""},
    {768, "GRAPH_SURFACE", G::graph, F::key, CMD_CREATESURFACE, ""},
    {769, "GRAPH_CONTOUR", G::graph, F::key, CMD_CREATECONTOUR, ""},
    {770, "GRAPH_3DBAR", G::graph, F::key, CMD_CREATEBAR3D, ""},
    {771, "GRAPH_3DSCATTER", G::graph, F::key, CMD_CREATEXYZ, ""},
    {821, "MATRIX_PICTURE", G::matrix, F::key, CMD_CREATESKETCH, ""},
    {823, "MATRIX_DETERM", G::matrix, F::key, '|', ""},
    {824, "MATRIX_VECTORIZE", G::matrix, F::key, CMD_VECTORIZE, ""},
    {825, "MATRIX_DOT", G::matrix, F::key, '*', ""},
    {826, "MATRIX_CROSS", G::matrix, F::key, CMD_CROSS, ""},
    {827, "MATRIX_SUM", G::matrix, F::key, CMD_MATRIX_SUM, ""},
    {828, "MATRIX_COLUMN", G::matrix, F::key, CMD_COLUMN, ""},
    {829, "MATRIX_TRANS", G::matrix, F::key, CMD_TRANS, ""},
    {830, "PROG_CONTI", G::programming, F::key, CMD_PROG_CONTI, ""},
    {831, "PROG_ADD", G::programming, F::key, CMD_PROG_ADD, ""},
    {832, "PROG_ASSIGN", G::programming, F::key, CMD_PROG_ASSIGN, ""},
    {833, "PROG_IF", G::programming, F::key, CMD_PROG_IF, ""},
    {834, "PROG_WHILE", G::programming, F::key, CMD_PROG_WHILE, ""},
    {835, "PROG_FOR", G::programming, F::key, CMD_PROG_FOR, ""},
    {836, "PROG_BREAK", G::programming, F::key, CMD_PROG_BREAK, ""},
    {837, "PROG_OTHER", G::programming, F::key, CMD_PROG_OTHER, ""},
    {838, "PROG_RETURN", G::programming, F::key, CMD_PROG_RETURN, ""},
    {839, "PROG_ERROR", G::programming, F::key, CMD_PROG_ERROR, ""},
    {840, "MDF_ASSUME", G::modifier, F::grouped, 0, "{Word assume}"},
    {841, "MDF_REAL", G::modifier, F::grouped, 0, "{Equal}{Tab}{Word real}"},
    {842, "MDF_REALRANGE", G::modifier, F::grouped, 0, "{Equal}{Tab}{Word realrange}(),"},
    {843, "MDF_TRIG", G::modifier, F::grouped, 0, "{Word trig}"},
    {848, "KEYWD_EVALU", G::keyword, F::key, CMD_EVALU, ""},
    {849, "KEYWD_KEY_EVALU", G::keyword, F::key, CMD_KEY_EVALU, ""},
    {850, "KEYWD_FLOAT", G::keyword, F::grouped, 0, "{KeywordEvaluate}{Word float},"},
    {851, "KEYWD_COMPLEX", G::keyword, F::grouped, 0, "{KeywordEvaluate}{Word complex}"},
    {852, "KEYWD_EXPAND", G::keyword, F::grouped, 0, "{KeywordEvaluate}{Word expand},"},
    {853, "KEYWD_SOLVE", G::keyword, F::grouped, 0, "{KeywordEvaluate}{Word solve},"},
    {854, "KEYWD_SIMPLIFY", G::keyword, F::grouped, 0, "{KeywordEvaluate}{Word simplify}"},
    {855, "KEYWD_SUBS", G::keyword, F::grouped, 0, "{KeywordEvaluate}{Word substitute},{Equal}"},
    {856, "KEYWD_COLLECT", G::keyword, F::grouped, 0, "{KeywordEvaluate}{Word collect},"},
    {857, "KEYWD_SERIES", G::keyword, F::grouped, 0, "{KeywordEvaluate}{Word series},,"},
    {858, "KEYWD_ASSUME", G::keyword, F::grouped, 0, "{KeywordEvaluate}{Word assume},"},
    {859, "KEYWD_PARFRAC", G::keyword, F::grouped, 0, "{KeywordEvaluate}{Word convert},{Word parfrac},"},
    {860, "KEYWD_COEFFS", G::keyword, F::grouped, 0, "{KeywordEvaluate}{Word coeffs},"},
    {861, "KEYWD_FACTOR", G::keyword, F::grouped, 0, "{KeywordEvaluate}{Word factor},"},
    {862, "KEYWD_FOURIER", G::keyword, F::grouped, 0, "{KeywordEvaluate}{Word fourier},"},
    {863, "KEYWD_LAPLACE", G::keyword, F::grouped, 0, "{KeywordEvaluate}{Word laplace},"},
    {864, "KEYWD_ZTRANS", G::keyword, F::grouped, 0, "{KeywordEvaluate}{Word ztrans},"},
    {865, "KEYWD_INVFOURIER", G::keyword, F::grouped, 0, "{KeywordEvaluate}{Word invfourier},"},
    {866, "KEYWD_INVLAPLACE", G::keyword, F::grouped, 0, "{KeywordEvaluate}{Word invlaplace},"},
    {867, "KEYWD_INVZTRANS", G::keyword, F::grouped, 0, "{KeywordEvaluate}{Word invztrans},"},
    {868, "KEYWD_MATRIX_TRANS", G::keyword, F::grouped, 0, "{Transpose}{Evaluate}"},
    {869, "KEYWD_MATRIX_INV", G::keyword, F::grouped, 0, "^{End}-1{Evaluate}"},
    {870, "KEYWD_MATRIX_DETERM", G::keyword, F::grouped, 0, "|{Evaluate}"},
    {871, "EVALU_NOT", G::evaluation, F::key, CMD_NOT, ""},
    {872, "EVALU_OR", G::evaluation, F::key, CMD_OR, ""},
    {873, "EVALU_AND", G::evaluation, F::key, CMD_AND, ""},
    {874, "EVALU_XOR", G::evaluation, F::key, CMD_XOR, ""},
    {875, "ARITH_IDIVIDE", G::arithmetic, F::key, CMD_IDIVIDE, ""},
    {876, "ARITH_MIXED", G::arithmetic, F::key, CMD_MIXED, ""},
    {877, "ARITH_ONEOVERX", G::arithmetic, F::one_over_x, 0, ""},
    {10000, "ODESOLVE_PRIME", G::calculus, F::key, '\'', ""},
};

struct GreekRow {
  const char* name;
  int small_id;
  char small_key;
  int capital_id;
  char capital_key;
};

constexpr GreekRow kGreek[] = {
    {"ALPHA", 772, 'a', 796, 'A'},   {"BETA", 773, 'b', 797, 'B'},    {"GAMMA", 774, 'g', 798, 'G'},
    {"DELTA", 775, 'd', 799, 'D'},   {"EPSILON", 776, 'e', 802, 'E'}, {"ZETA", 777, 'z', 801, 'Z'},
    {"ETA", 778, 'h', 800, 'H'},     {"THETA", 779, 'q', 803, 'Q'},   {"LOTA", 780, 'i', 804, 'I'},
    {"KAPPA", 781, 'k', 805, 'K'},   {"LAMBDA", 782, 'l', 806, 'L'},  {"MU", 783, 'm', 807, 'M'},
    {"NU", 784, 'n', 808, 'N'},      {"XI", 785, 'x', 809, 'X'},      {"OMICRON", 786, 'o', 810, 'O'},
    {"PI", 787, 'p', 811, 'P'},      {"RHO", 788, 'r', 812, 'R'},     {"SIGMA", 789, 's', 813, 'S'},
    {"TAU", 790, 't', 814, 'T'},     {"UPSILON", 791, 'u', 815, 'U'}, {"PHI", 792, 'f', 816, 'F'},
    {"CHI", 793, 'c', 817, 'C'},     {"PSI", 794, 'y', 818, 'Y'},     {"OMEGA", 795, 'w', 819, 'W'},
};

struct MethodRow {
  int id;
  const char* handler;
  Enabling node;
  int value;  // the method; -1 for the commands that are no plain method choice
};

constexpr MethodRow kMethods[] = {
    {32924, "LEV_MAR", E::solve_node, 4},      {32925, "QUASI_NEWTON", E::solve_node, 1},
    {32926, "CONJ_GRAD", E::solve_node, 0},    {32927, "SOLVE_ADV_OPT", E::solve_node, -1},
    {32928, "SOLVE_AUTO", E::solve_node, -1},  {32929, "LINEAR", E::solve_node, 2},
    {32930, "QUADRATIC", E::solve_node, 3},    {32933, "RKFIXED", E::ode_node, 0},
    {32934, "RKADAPT", E::ode_node, 1},        {32936, "CSPLINE", E::ode_node, 0},
    {32937, "LSPLINE", E::ode_node, 1},        {32938, "PSPLINE", E::ode_node, 2},
    {32939, "REGRESS", E::ode_node, 3},        {32940, "LOESS", E::ode_node, 4},
    {32941, "SOLVER_REPORT", E::solve_node, -1}, {32998, "RADAU", E::ode_node, 2},
};

// "ARITH_NTH_ROOT" -> "ArithNthRoot": the typed-key name of a palette command.
std::string camel(const char* handler) {
  std::string out;
  bool upper = true;
  for (const char* p = handler; *p; ++p) {
    if (*p == '_') {
      upper = true;
      continue;
    }
    out += upper ? *p : static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    upper = false;
  }
  return out;
}

std::vector<EquationCommand> build() {
  std::vector<EquationCommand> rows;
  for (const KeyRow& k : kKeys)
    rows.push_back({0, k.code, k.name, G::keys, "KEY_" + camel(k.name), E::editing_key, F::key, ""});
  for (const PaletteRow& p : kPalettes)
    rows.push_back({p.id, p.code, camel(p.handler), p.group, p.handler, E::math_region, p.feed, p.keys});
  for (const GreekRow& g : kGreek) {
    rows.push_back({g.small_id, g.small_key, "Greek" + camel(g.name), G::greek, std::string("GREEK_") + g.name,
                    E::math_region, F::grouped, std::string(1, g.small_key) + "{Greek}"});
    rows.push_back({g.capital_id, g.capital_key, "GreekCap" + camel(g.name), G::greek,
                    std::string("GREEK_CAP_") + g.name, E::math_region, F::grouped,
                    std::string(1, g.capital_key) + "{Greek}"});
  }
  for (const MethodRow& m : kMethods)
    rows.push_back({m.id, m.value, camel(m.handler), G::solver, m.handler, m.node, F::method, ""});
  return rows;
}

}  // namespace

const std::vector<EquationCommand>& equation_commands() {
  static const std::vector<EquationCommand> rows = build();
  return rows;
}

const EquationCommand* command_by_name(std::string_view name) {
  for (const EquationCommand& c : equation_commands())
    if (c.name == name) return &c;
  return nullptr;
}

const EquationCommand* command_by_id(int id) {
  if (id == 0) return nullptr;
  for (const EquationCommand& c : equation_commands())
    if (c.id == id) return &c;
  return nullptr;
}

std::vector<const EquationCommand*> commands_of_group(CommandGroup group) {
  std::vector<const EquationCommand*> out;
  for (const EquationCommand& c : equation_commands())
    if (c.group == group) out.push_back(&c);
  return out;
}

std::string name_of_code(int code) {
  for (const EquationCommand& c : equation_commands())
    if (c.group == G::keys && c.code == code) return c.name;
  return {};
}
