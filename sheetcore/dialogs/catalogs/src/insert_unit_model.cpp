#include "sheetdialogs/insert_unit_model.h"

#include <strings.h>

#include <algorithm>
#include <array>

#include "core/core_units.h"
#include "display/units_class.h"
#include "sheetcore/document.h"
#include "sheetdialogs/unit_catalogue.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"

namespace insert_unit_model_file {

constexpr std::array<int, 32> kGermanOrder = {0,  2,  1,  9,  23, 10, 4,  12, 28, 14, 13, 5,  11, 6,  15, 21,
                                              7,  16, 17, 19, 18, 20, 22, 25, 8,  26, 29, 30, 31, 24, 3,  27};
constexpr std::array<int, 32> kFrenchOrder = {0,  1,  2,  3,  5,  6,  7,  8,  19, 9,  10, 18, 11, 17, 12, 14,
                                              13, 15, 16, 20, 22, 23, 21, 24, 25, 4,  26, 27, 30, 29, 28, 31};

const std::array<int, 32>* order_of(const std::string& language) {
  if (language == "DE") return &kGermanOrder;
  if (language == "FR") return &kFrenchOrder;
  return nullptr;
}

// The identifier the cursor of the current equation stands on, or null.
const tree* identifier_at_cursor(docDocument& doc) {
  docRegion* r = doc.current_region();
  eqRegion* eq = r != nullptr ? r->castToEq() : nullptr;
  const tree* node = eq != nullptr ? eq->getCurrentNode() : nullptr;
  return node != nullptr && node->is_identifier() ? node : nullptr;
}

}  // namespace insert_unit_model_file

namespace iuf = insert_unit_model_file;

int32_t worksheet_unit_system(docDocument& doc) {
  void* made = nullptr;
  if (doc.engine() == nullptr || FAILED(doc.engine()->QueryInterface(IBuiltIn::iid, &made)) || made == nullptr)
    return 0;
  auto* builtins = static_cast<IBuiltIn*>(made);
  int32_t system = 0;
  if (FAILED(builtins->get_UnitSystem(&system))) system = 0;
  builtins->Release();
  return system;
}

const char* unit_system_caption_key(int32_t system) {
  static constexpr const char* kKeys[] = {"Unit_MKS", "Unit_CGS", "Unit_US", "Unit_SI"};
  return system >= 1 && system <= 4 ? kKeys[system - 1] : "Unit_None";
}

int dimension_of_position(int position, const std::string& language) {
  const auto* order = iuf::order_of(language);
  if (order == nullptr || position < 0 || position >= static_cast<int>(order->size())) return position;
  return (*order)[position];
}

int position_of_dimension(int dimension, const std::string& language) {
  const auto* order = iuf::order_of(language);
  if (order == nullptr) return dimension;
  const auto it = std::find(order->begin(), order->end(), dimension);
  return it == order->end() ? dimension : static_cast<int>(it - order->begin());
}

InsertUnitModel::InsertUnitModel(units_class& units, const UnitCatalogue& catalogue, std::string resource_language)
    : system_(units), catalogue_(catalogue), language_(std::move(resource_language)) {}

std::string InsertUnitModel::caption() const { return unit_system_caption_key(shown_system_); }

void InsertUnitModel::show_system(int32_t system) { shown_system_ = system; }

void InsertUnitModel::fill_dimensions() {
  dimensions_.clear();
  dimension_ = -1;
  if (system_.get_unit_system() == 0) return;
  std::string name;
  for (bool more = system_.get_first_dim(&name); more; more = system_.get_next_dim(&name)) dimensions_.push_back(name);
}

std::string InsertUnitModel::unit_text(const std::string& local) const {
  const std::string name = catalogue_.name_of_local_name(local).value_or(local);
  return catalogue_.description_of_name(name).value_or(local);
}

void InsertUnitModel::fill_units(int dimension_number) {
  unit_texts_.clear();
  unit_ = -1;
  if (system_.get_unit_system() == 0) return;
  std::string local;
  for (bool more = system_.get_first_unit(dimension_number, &local); more;
       more = system_.get_next_unit(dimension_number, &local))
    unit_texts_.push_back(unit_text(local));
}

// The first entry after the first (wrapping round) that begins with the unit's text, case
// ignored; the first entry for unit 0.
void InsertUnitModel::select_unit_number(int number) {
  if (number == 0) {
    unit_ = unit_texts_.empty() ? -1 : 0;
    return;
  }
  const std::string text = unit_text(system_.get_unit_string_from_number(number));
  unit_ = -1;
  const int n = static_cast<int>(unit_texts_.size());
  for (int k = 1; k <= n && !text.empty(); ++k) {
    const std::string& entry = unit_texts_[k % n];
    if (entry.size() >= text.size() && strncasecmp(entry.c_str(), text.c_str(), text.size()) == 0) {
      unit_ = k % n;
      return;
    }
  }
}

int InsertUnitModel::selected_dimension_number() const {
  return dimension_ < 0 ? -1 : dimension_of_position(dimension_, language_);
}

std::string InsertUnitModel::selected_local_name() const {
  if (unit_ < 0 || unit_ >= static_cast<int>(unit_texts_.size())) return {};
  const std::string& text = unit_texts_[unit_];
  if (const auto name = catalogue_.name_of_description(text)) return catalogue_.local_name_of_name(*name).value_or(*name);
  return text;
}

int InsertUnitModel::selected_unit_number() const {
  if (unit_ < 0) return -1;
  return system_.get_unit_number_of_string(selected_local_name().c_str());
}

std::optional<UnitDetails> InsertUnitModel::selected_unit_details() const {
  const std::string local = selected_local_name();
  if (local.empty()) return std::nullopt;
  UnitDetails details;
  details.name = local;
  const std::string name = catalogue_.name_of_local_name(local).value_or(local);
  details.description = catalogue_.description_of_name(name).value_or(std::string());
  int32_t dimension = selected_dimension_number();
  const int number = selected_unit_number();
  if (number > 0) system_.get_what_dim(system_.get_unit_system(), number, &dimension);
  const int position = position_of_dimension(dimension, language_);
  if (dimension > 0 && position >= 0 && position < static_cast<int>(dimensions_.size())) {
    details.dimension = dimensions_[position];
    const int own = system_.get_default_unit_dim(dimension, 0);
    if (own > 0) details.system_unit = system_.get_unit_string_from_number(own);
  }
  return details;
}

void InsertUnitModel::select_dimension(int position) {
  dimension_ = position >= 0 && position < static_cast<int>(dimensions_.size()) ? position : -1;
  const int number = selected_dimension_number();
  fill_units(number < 0 ? 0 : number);
  if (number >= 0) select_unit_number(system_.get_default_unit_dim(number, 0));
  update_buttons();
}

void InsertUnitModel::sync(docDocument* doc) {
  doc_ = doc;
  if (doc != nullptr) {
    const int32_t system = worksheet_unit_system(*doc);
    system_.set_unit_system(system);
    if (system != shown_system_) {
      show_system(system);
      fill_dimensions();
      unit_texts_.clear();
      unit_ = -1;
    }
    if (system != 0) {
      cursor_unit_ = 0;
      int dimension = 0;
      if (const tree* id = iuf::identifier_at_cursor(*doc)) {
        cursor_unit_ = system_.get_unit_number_of_string(id->text_or_empty());
        if (cursor_unit_ != 0 && !system_.get_what_dim(system, cursor_unit_, &dimension)) dimension = 0;
      }
      if (dimension != selected_dimension_number()) {
        const int position = position_of_dimension(dimension, language_);
        dimension_ = position < static_cast<int>(dimensions_.size()) ? position : -1;
        fill_units(dimension);
      }
      if (cursor_unit_ != 0 && cursor_unit_ != selected_unit_number()) select_unit_number(cursor_unit_);
    } else {
      fill_units(0);
    }
  } else if (shown_system_ != 0) {
    show_system(0);
    system_.set_unit_system(0);
    fill_dimensions();
    fill_units(0);
  }
  update_buttons();
}

void InsertUnitModel::update_buttons() {
  insert_key_ = "InsButton";
  if (doc_ == nullptr || system_.get_unit_system() == 0) {
    lists_enabled_ = insert_enabled_ = ok_default_ = false;
    return;
  }
  lists_enabled_ = true;
  docRegion* current = doc_->current_region();
  eqRegion* eq = current != nullptr ? current->castToEq() : nullptr;
  if ((current != nullptr && eq == nullptr) || (current == nullptr && doc_->locked_areas().locked_at(doc_->cursor_delta(), 0))) {
    insert_enabled_ = ok_default_ = false;
    return;
  }
  insert_enabled_ = dimension_ >= 0 && unit_ >= 0;
  ok_default_ = true;
  const bool marked = eq != nullptr && eq->mark().first != nullptr && eq->mark().last != nullptr;
  if (cursor_unit_ != 0 && eq != nullptr && iuf::identifier_at_cursor(*doc_) != nullptr && !marked)
    insert_key_ = "RepButton";
}

bool InsertUnitModel::insert() {
  if (doc_ == nullptr) return false;
  const int d = selected_dimension_number();
  const int u = selected_unit_number();
  bool done = false;
  if ((d != -1 && u != -1) || cursor_unit_ == 0) {
    doc_->insertunit_cmd(d, u);
    done = true;
  }
  inserted_once_ = true;
  sync(doc_);
  return done;
}
