// What the math palettes' buttons show and what their tips say: the symbol or word a command
// puts into the equation.
#include <cctype>
#include <string>
#include <string_view>

#include "desktop/math_palettes.h"
#include "sheetmath/equation_commands.h"

namespace desk {
namespace {

struct PaletteLabel {
  int id;
  const char* label;
  const char* tip;
};

// Buttons whose key is no symbol of their own, and those that type more than one key.
constexpr PaletteLabel kLabels[] = {
    {700, "=", "Evaluate numerically"},      {701, "n!", "Factorial"},
    {702, "i", "Imaginary unit"},            {703, "m..n", "Range variable"},
    {704, "xₙ", "Subscript"},                {705, "|x|", "Absolute value"},
    {707, "eˣ", "Exponential"},              {709, "x⁻¹", "Inverse"},
    {710, "xʸ", "Power"},                    {711, "ⁿ√", "Nth root"},
    {712, "π", "Pi"},                        {713, "( )", "Parentheses"},
    {714, "x²", "Square"},                   {715, "√", "Square root"},
    {720, "/", "Division"},                  {726, "×", "Multiplication"},
    {731, "+", "Addition"},                  {732, ":=", "Definition"},
    {733, ".", "Decimal point"},             {735, "−", "Subtraction"},
    {738, "lim⁻", "Limit from below"},       {739, "d/dx", "Derivative"},
    {740, "dⁿ/dxⁿ", "Nth derivative"},        {741, "∞", "Infinity"},
    {742, "∫ₐᵇ", "Definite integral"},       {743, "Σ", "Summation"},
    {744, "Π", "Iterated product"},          {745, "∫", "Indefinite integral"},
    {746, "Σᵢ", "Range sum"},                {747, "Πᵢ", "Range product"},
    {748, "lim", "Two-sided limit"},         {749, "lim⁺", "Limit from above"},
    {750, "==", "Equal to"},                 {751, "≠", "Not equal to"},
    {752, "→", "Symbolic evaluation"},       {753, "≡", "Global definition"},
    {754, "<", "Less than"},                 {755, ">", "Greater than"},
    {756, "≤", "Less than or equal to"},     {757, "≥", "Greater than or equal to"},
    {758, "f x", "Prefix operator"},         {759, "x f", "Postfix operator"},
    {760, "x f y", "Infix operator"},        {761, "x ƒ y", "Tree operator"},
    {763, "Vector", "Vector field plot"},    {764, "X-Y", "X-Y plot"},
    {767, "Polar", "Polar plot"},            {768, "Surface", "Surface plot"},
    {769, "Contour", "Contour plot"},        {770, "Bars", "3-D bar plot"},
    {771, "Scatter", "3-D scatter plot"},    {821, "Picture", "Picture"},
    {823, "|M|", "Determinant"},             {824, "M⃗", "Vectorize"},
    {825, "x·y", "Dot product"},             {826, "x×y", "Cross product"},
    {827, "Σv", "Vector sum"},               {828, "M⟨⟩", "Matrix column"},
    {829, "Mᵀ", "Matrix transpose"},         {830, "continue", "Continue"},
    {831, "Add Line", "Add a program line"}, {832, "←", "Local definition"},
    {833, "if", "If"},                       {834, "while", "While loop"},
    {835, "for", "For loop"},                {836, "break", "Break"},
    {837, "otherwise", "Otherwise"},         {838, "return", "Return"},
    {839, "on error", "On error"},           {840, "assume", "Assume"},
    {841, "real", "Real"},                   {842, "RealRange", "Real range"},
    {843, "trig", "Trigonometric"},          {848, "→", "Symbolic evaluation"},
    {849, "▪→", "Keyword evaluation"},       {850, "float", "Float"},
    {851, "complex", "Complex"},             {852, "expand", "Expand"},
    {853, "solve", "Solve"},                 {854, "simplify", "Simplify"},
    {855, "substitute", "Substitute"},       {856, "collect", "Collect"},
    {857, "series", "Series"},               {858, "assume", "Assume"},
    {859, "parfrac", "Partial fractions"},   {860, "coeffs", "Coefficients"},
    {861, "factor", "Factor"},               {862, "fourier", "Fourier transform"},
    {863, "laplace", "Laplace transform"},   {864, "ztrans", "Z-transform"},
    {865, "invfourier", "Inverse Fourier transform"},
    {866, "invlaplace", "Inverse Laplace transform"},
    {867, "invztrans", "Inverse Z-transform"},
    {868, "Mᵀ→", "Symbolic transpose"},      {869, "M⁻¹→", "Symbolic inverse"},
    {870, "|M|→", "Symbolic determinant"},   {871, "¬", "Not"},
    {872, "∨", "Or"},                        {873, "∧", "And"},
    {874, "⊕", "Exclusive or"},              {875, "÷", "Integer division"},
    {876, "1½", "Mixed number"},             {877, "1/x", "Reciprocal"},
    {10000, "′", "Prime (derivative in a differential equation)"},
};

const PaletteLabel* label_row(int id) {
  for (const PaletteLabel& row : kLabels)
    if (row.id == id) return &row;
  return nullptr;
}

// The Greek letters in the order of the Latin letters that stand for them ("a" alpha ... "z"
// zeta); letters without one keep their Latin form.
const char* greek_of(char latin) {
  static const char* const kSmall[26] = {"α", "β", "χ", "δ", "ε", "φ", "γ", "η", "ι", "j", "κ", "λ", "μ",
                                         "ν", "ο", "π", "θ", "ρ", "σ", "τ", "υ", "v", "ω", "ξ", "ψ", "ζ"};
  static const char* const kCapital[26] = {"Α", "Β", "Χ", "Δ", "Ε", "Φ", "Γ", "Η", "Ι", "J", "Κ", "Λ", "Μ",
                                           "Ν", "Ο", "Π", "Θ", "Ρ", "Σ", "Τ", "Υ", "V", "Ω", "Ξ", "Ψ", "Ζ"};
  if (latin >= 'a' && latin <= 'z') return kSmall[latin - 'a'];
  if (latin >= 'A' && latin <= 'Z') return kCapital[latin - 'A'];
  return nullptr;
}

// "GREEK_CAP_ALPHA" -> "capital alpha": the text key without its family prefix, in words.
std::string words_of(std::string_view key) {
  const size_t bar = key.find('_');
  if (bar != std::string_view::npos) key.remove_prefix(bar + 1);
  std::string out;
  if (key.substr(0, 4) == "CAP_") {
    out = "capital ";
    key.remove_prefix(4);
  }
  for (char c : key) out += c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string palette_label(int id) {
  if (const PaletteLabel* row = label_row(id)) return row->label;
  const EquationCommand* command = command_by_id(id);
  if (command == nullptr) return std::to_string(id);
  if (command->group == CommandGroup::greek && !command->keys.empty())
    if (const char* letter = greek_of(command->keys.front())) return letter;
  if (command->feed == Feed::function) return command->keys;
  if (command->feed == Feed::key && command->code > ' ' && command->code < 127)
    return std::string(1, static_cast<char>(command->code));
  return words_of(command->text_key);
}

std::string palette_tip(int id) {
  if (const PaletteLabel* row = label_row(id)) return row->tip;
  const EquationCommand* command = command_by_id(id);
  if (command == nullptr) return {};
  if (command->feed == Feed::function) return command->keys;
  std::string tip = words_of(command->text_key);
  if (!tip.empty()) tip[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(tip[0])));
  return tip;
}

}  // namespace desk
