#include "sheetdialogs/result_format_model.h"

#include <vector>

#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/hosted_ambients.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "values/radix_letters.h"

namespace result_format_model_file {

// Kind and variant check of a notation code 0 to 7; anything else reads as kind 0.
struct KindOfNotation {
  int kind;
  bool fixed;
  bool alt;
};
constexpr KindOfNotation kKinds[] = {{0, false, false}, {1, false, false}, {2, false, false}, {2, false, true},
                                     {3, false, false}, {3, false, true},  {4, false, false}, {0, true, false}};

bool in_range(int v, int low, int high) { return v >= low && v <= high; }

}  // namespace result_format_model_file

namespace rfm = result_format_model_file;

std::string integer_range_prompt(int low, int high) {
  return "Please enter an integer between " + std::to_string(low) + " and " + std::to_string(high) + ".";
}

void ResultFormatModel::load(const NumericalFormat& f) {
  const uint16_t n = f.GetNotation();
  const rfm::KindOfNotation k = n <= 7 ? rfm::kKinds[n] : rfm::kKinds[0];
  kind = k.kind;
  fixed_variant = k.fixed;
  alt_variant = k.alt;
  display_precision = static_cast<int>(f.GetDisplayPrecision());
  fraction_precision = static_cast<int>(f.GetFractionPrecision());
  threshold = static_cast<int>(f.GetThreshold());
  trailing_zeros = f.GetTrailingZeros() != 0;
  mixed_numbers = f.GetUseMixedNumbers() != 0;
  radix = ts::radix_position(f.GetRadix());
  if (n > 1) radix = 0;
  imaginary = f.GetImaginary() == 'j' ? 1 : 0;
  view_as_matrix = static_cast<int>(f.GetViewAsMatrix());
  expand_nested = f.GetExpandNested() != 0;
  format_units = f.GetFormatUnits() != 0;
  simplify_units = f.GetReduceUnits() != 0;
  complex_tol = static_cast<int>(f.GetComplexTol());
  zero_tol = static_cast<int>(f.GetZeroTol());
}

uint16_t ResultFormatModel::notation() const {
  switch (kind) {
    case 0: return fixed_variant ? 7 : 0;
    case 1: return 1;
    case 2: return alt_variant ? 3 : 2;
    case 3: return alt_variant ? 5 : 4;
    case 4: return 6;
    default: return 0;
  }
}

void ResultFormatModel::show_display_options() {
  if (!radix_enabled()) radix = 0;
}

std::string ResultFormatModel::validate() const {
  const struct {
    int value, high;
  } fields[] = {{precision_is_fraction() ? fraction_precision : display_precision, kMaxDigits},
                {threshold, kMaxDigits},
                {complex_tol, kMaxComplexTol},
                {zero_tol, kMaxZeroTol}};
  for (const auto& f : fields)
    if (!rfm::in_range(f.value, 0, f.high)) return integer_range_prompt(0, f.high);
  return {};
}

NumericalFormat ResultFormatModel::applied_to(NumericalFormat f) const {
  const uint16_t n = notation();
  f.SetNotation(n);
  if (n == 2 || n == 3 || n == 4 || n == 5 || n == 7) f.SetRadix('d');
  f.SetDisplayPrecision(static_cast<uint32_t>(display_precision));
  f.SetThreshold(static_cast<uint32_t>(threshold));
  f.SetFractionPrecision(static_cast<uint32_t>(fraction_precision));
  f.SetTrailingZeros(trailing_zeros ? 1 : 0);
  f.SetUseMixedNumbers(mixed_numbers ? 1 : 0);
  const int shown_radix = n <= 1 && radix >= 0 && radix <= 3 ? radix : 0;
  f.SetRadix(ts::radix_letter(shown_radix));
  f.SetViewAsMatrix(static_cast<uint32_t>(view_as_matrix));
  const char letter = imaginary == 1 ? 'j' : 'i';
  f.SetImaginary(letter);
  f.SetDimChar(letter);
  f.SetExpandNested(expand_nested ? 1 : 0);
  f.SetFormatUnits(format_units ? 1 : 0);
  f.SetReduceUnits(simplify_units ? 1 : 0);
  f.SetComplexTol(static_cast<uint32_t>(complex_tol));
  f.SetZeroTol(static_cast<uint32_t>(zero_tol));
  return f;
}

namespace {

// Answers built again in a new format: the views lay them out and draw their old and new places.
void answers_reformatted(docDocument& doc) {
  doc.document_changed(1);
  doc.UpdateAllViews(HINT_RESULTS);
  doc.UpdateAllViews(HINT_REDRAW);
}

}  // namespace

void apply_result_format(docDocument& doc, const NumericalFormat& format) {
  if (doc.settings().format == format) return;
  doc.settings().format.SetGlobalNumericalFormat(format);
  std::vector<docRegion*> regions;
  doc.deep_regions(regions);
  for (docRegion* r : regions) {
    eqRegion* eq = r->castToEq();
    if (eq == nullptr || eq->GetUnitedAnswer() == nullptr || eq->erron()) continue;
    eq->BuildDisplayTree();
    eq->mark_current_for_redisplay();
  }
  // The tables hosted in equations show their numbers in it as well.
  hosted_ambients::notify_ambient_change(doc, hosted_ambients::kNumbersChanged);
  answers_reformatted(doc);
}

namespace result_format_model_file {

// The answer node of an evaluation (its result format word is the region's own format), or null.
tree* answer_node_of(eqRegion& region) {
  tree* top = region.topNode();
  if (top == nullptr || (top->NTYPE() != nw::COMPUTE && top->NTYPE() != nw::SOLVE)) return nullptr;
  tree* v = top->right;
  return v != nullptr && v->NTYPE() == nw::OVALUE ? v : nullptr;
}

}  // namespace result_format_model_file

eqRegion* result_format_region(docDocument& doc) {
  docRegion* current = doc.current_region();
  eqRegion* eq = current != nullptr ? current->castToEq() : nullptr;
  return eq != nullptr && rfm::answer_node_of(*eq) != nullptr ? eq : nullptr;
}

void apply_region_result_format(docDocument& doc, eqRegion& region, const NumericalFormat& format) {
  tree* answer = rfm::answer_node_of(region);
  if (answer == nullptr) return;
  const auto word = static_cast<int32_t>(pack_numerical_format(format));
  if (answer->font_style == word) return;
  answer->font_style = word;
  region.OnNotifyGlobalNumericalFormatChange();
  answers_reformatted(doc);
}

ResultFormatSheet::ResultFormatSheet(docDocument& doc) : doc_(doc), region_(result_format_region(doc)) {
  model_.load(region_ != nullptr ? region_->answer_format() : doc.settings().format);
}

std::string ResultFormatSheet::ok() {
  std::string problem = model_.validate();
  if (!problem.empty()) return problem;
  if (region_ != nullptr)
    apply_region_result_format(doc_, *region_, model_.applied_to(region_->answer_format()));
  else
    apply_result_format(doc_, model_.applied_to(doc_.settings().format));
  return {};
}

std::string ResultFormatSheet::set_as_default() {
  std::string problem = model_.validate();
  if (problem.empty()) apply_result_format(doc_, model_.applied_to(doc_.settings().format));
  return problem;
}
