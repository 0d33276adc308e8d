#include "name_pairs.h"

#include <map>
#include <set>
#include <string_view>

namespace symbridge {
namespace {

struct NamePair {
  std::string_view worksheet;
  std::string_view kernel;
};

// In table order: where a name occurs twice, the later pair wins.
constexpr NamePair kPairs[] = {
    {"-POWER", "tsry_power"},      {"-better_POWER", "tsry_power"}, {"-mult", "tsry_multiply"},
    {"-div", "tsry_divide"},       {"-sub", "tsry_biminus"},        {"-plus", "tsry_add"},
    {"-NEG", "_ts_negate"},        {"-DERIVATIVE", "tsry_diff"},    {"-CROSSPROD", "tsry_crossprod"},
    {"mod", "tsry_mod"},           {"-Transpose", "tsry_transpose"}, {"-abs", "tsry_abs"},
    {"-conjugate", "tsry_conj"},   {"-sigma_sum", "tsry_sigmasum"}, {"identity", "tsry_identity"},
    {"asin", "arcsin"},            {"acos", "arccos"},              {"atan", "arctan"},
    {"acsc", "arccsc"},            {"asec", "arcsec"},              {"acot", "arccot"},
    {"asinh", "arcsinh"},          {"acosh", "arccosh"},            {"atanh", "arctanh"},
    {"acsch", "arccsch"},          {"asech", "arcsech"},            {"acoth", "arccoth"},
    {"if", "_ts_if"},              {"-GTEQ", "GTEQ"},               {"-gthan", "gthan"},
    {"-LTEQ", "LTEQ"},             {"-lthan", "lthan"},             {"-EQUALS", "EQUALS"},
    {"-NOTEQUALS", "NOTEQUALS"},   {"Re", "ts_re"},                 {"Im", "ts_im"},
    {"tr", "tsry_trace"},          {"root", "ts_root"},             {"-EVAL", "eval"},
    {"length", "_ts_length"},      {"eigenvals", "tsry_eigenvals"}, {"rows", "tsry_rowdim"},
    {"cols", "tsry_coldim"},       {"stack", "ts_stack"},           {"augment", "ts_augment"},
    {"submatrix", "ts_submatrix"}, {"\\F", "Heaviside"},            {"\\G", "GAMMA"},
    {"\\g", "gamma"},              {"\\D", "Dirac"},                {"max", "_ts_max"},
    {"min", "_ts_min"},            {"-xor", "_ts_xor"},             {"-and_op", "_ts_and"},
    {"-or_op", "_ts_or"},          {"-not", "_ts_not"},             {"gcd", "_ts_gcd"},
    {"lcm", "_ts_lcm"},            {"-mixednum", "_ts_mixed_num"},  {"arg", "argument"},
    {"cholesky", "ts_cholesky"},   {"fft", "ts_fft"},               {"ifft", "ts_ifft"},
    {"cfft", "ts_cfft"},           {"icfft", "ts_icfft"},           {"FFT", "ts_FFT"},
    {"IFFT", "ts_IFFT"},           {"CFFT", "ts_CFFT"},             {"ICFFT", "ts_ICFFT"},
    {"W", "LambertW"},             {"\\\xA5", "infinity"},          {"\\p", "Pi"},
    {"-INDEFINTEG", "indef_int"},  {"-LIMIT", "limit"},             {"-LIMIT", "Limit"},
    {"-LIMITPLUS", "limitplus"},   {"-LIMITMIN", "limitminus"},     {"Jn", "BesselJ"},
    {"Yn", "BesselY"},             {"In", "BesselI"},               {"Kn", "BesselK"},
    {"H1", "HankelH1"},            {"H2", "HankelH2"},              {"Ai", "AiryAi"},
    {"Bi", "AiryBi"},              {"J0.sc", "J0scaled"},           {"J1.sc", "J1scaled"},
    {"Jn.sc", "Jnscaled"},         {"Y0.sc", "Y0scaled"},           {"Y1.sc", "Y1scaled"},
    {"Yn.sc", "Ynscaled"},         {"I0.sc", "I0scaled"},           {"I1.sc", "I1scaled"},
    {"In.sc", "Inscaled"},         {"K0.sc", "K0scaled"},           {"K1.sc", "K1scaled"},
    {"Kn.sc", "Knscaled"},         {"floor", "ts_floor"},
};
static_assert(std::size(kPairs) == 98);

// Kernel statements and keywords, kernel packages, constants, a few kernel functions and the
// library's transform names.
constexpr std::string_view kReservedNames[] = {
    "read", "save", "if", "fi", "else", "elif", "for", "from", "by", "to", "while", "do", "od",
    "quit", "then", "local", "or", "and", "not", "proc", "options", "end", "with", "stats",
    "plot", "DEtools", "Domains", "GF", "GaussInt", "LREtools", "combinat", "combstruct",
    "difforms", "finance", "genfunc", "geometry", "grobner", "group", "inttrans", "liesymm",
    "linalg", "logic", "networks", "numapprox", "numtheory", "orthopoly", "padic", "plots",
    "plottools", "powseries", "process", "simplex", "student", "sumtools", "tensor",
    "totorder", "rem", "in", "I", "E", "D", "Pi", "concat", "sort", "argument", "ts_cholesky",
    "ts_fft", "ts_ifft", "ts_cfft", "ts_icfft", "ts_FFT", "ts_IFFT", "ts_CFFT", "ts_ICFFT",
};
static_assert(std::size(kReservedNames) == 74);

// The library's procedures that the symbolic menu and optimised definitions call by name:
// written as they stand.
constexpr std::string_view kMenuProcedures[] = {
    "tsry_coeffs",   "tsry_collect",       "tsry_diff_at_pt", "tsry_menu_evalc", "tsry_menu_evalf",
    "tsry_menu_eval", "tsry_expand",       "tsry_mfactor",    "tsry_fourier",    "tsry_menu_int",
    "tsry_ifourier", "tsry_ilaplace",      "tsry_iztrans",    "tsry_laplace",    "tsry_det",
    "tsry_inverse",  "tsry_menu_convert",  "tsry_simplify",   "tsry_menu_solve", "tsry_ztrans",
    "ts_assume_positive", "tsry_optimize",
};

struct Tables {
  std::map<std::string, std::string> to_kernel;
  std::map<std::string, std::string> to_worksheet;
  std::set<std::string> reserved;
  Tables() {
    for (const NamePair& p : kPairs) {
      to_kernel[std::string(p.worksheet)] = p.kernel;
      to_worksheet[std::string(p.kernel)] = p.worksheet;
    }
    reserved.insert(std::begin(kReservedNames), std::end(kReservedNames));
    for (const auto& [kernel, worksheet] : to_worksheet) reserved.insert(kernel);
  }
};

// Built on first use, kept for the life of the process; read-only afterwards.
const Tables& tables() {
  static const Tables t;
  return t;
}

std::optional<std::string> find(const std::map<std::string, std::string>& map,
                                const std::string& key) {
  const auto it = map.find(key);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

}  // namespace

std::optional<std::string> kernel_name_of(const std::string& name) {
  return find(tables().to_kernel, name);
}

std::optional<std::string> worksheet_name_of(const std::string& name) {
  return find(tables().to_worksheet, name);
}

bool is_library_procedure_name(const std::string& name) {
  for (std::string_view menu : kMenuProcedures)
    if (name == menu) return true;
  return false;
}

bool is_reserved_kernel_name(const std::string& name) {
  // The procedure library's own names: its globals and, above all, the parameters and locals
  // of its procedures, which would otherwise take the place of a worksheet's names.
  if (is_library_procedure_name(name)) return false;
  for (std::string_view prefix : {"ts_", "tsl_", "tsry_", "_ts"})
    if (name.compare(0, prefix.size(), prefix) == 0) return true;
  return tables().reserved.count(name) > 0;
}

}  // namespace symbridge
