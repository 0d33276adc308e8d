#include "sheetdialogs/insert_function_model.h"

#include <list>

#include "sheetcore/document.h"
#include "sheetdialogs/function_catalogue.h"

namespace insert_function_model_file {
// The list positions the next dialog starts on.
int remembered_category = 0;
int remembered_function = 0;
}  // namespace insert_function_model_file

namespace iff = insert_function_model_file;

void InsertFunctionModel::reset_remembered_positions() {
  iff::remembered_category = 0;
  iff::remembered_function = 0;
}

InsertFunctionModel::InsertFunctionModel(const FunctionCatalogue& catalogue) : catalogue_(catalogue) {
  categories_.assign(catalogue.categories().begin(), catalogue.categories().end());
  const int function = iff::remembered_function;
  select_category(iff::remembered_category);
  select_function(function);
}

void InsertFunctionModel::select_category(int position) {
  functions_.clear();
  selected_ = nullptr;
  function_ = -1;
  category_ = position >= 0 && position < static_cast<int>(categories_.size()) ? position : -1;
  if (category_ < 0) return;
  if (const auto* names = catalogue_.functions_of_category(categories_[category_])) {
    functions_.assign(names->begin(), names->end());
    if (!functions_.empty()) select_function(0);
  }
}

void InsertFunctionModel::select_function(int position) {
  if (position < 0 || position >= static_cast<int>(functions_.size())) return;
  function_ = position;
  selected_ = catalogue_.entry_of_name(catalogue_.name_of_display_name(functions_[position]));
}

std::string InsertFunctionModel::prototype() const {
  if (function_ < 0) return {};
  return functions_[function_] + (selected_ != nullptr ? selected_->parameters : std::string());
}

std::string InsertFunctionModel::description() const { return selected_ != nullptr ? selected_->description : std::string(); }

bool InsertFunctionModel::help_enabled() const { return selected_ != nullptr && !selected_->help_topic.empty(); }

bool InsertFunctionModel::update_enabling(docDocument* active) {
  allowed_ = active != nullptr && active->satisfy_insert_function();
  return allowed_;
}

bool InsertFunctionModel::insert(docDocument& doc) {
  if (selected_ == nullptr || !update_enabling(&doc)) return false;
  if (selected_->keystrokes.empty()) {
    doc.insertfun_cmd(selected_->local_name.empty() ? selected_->name : selected_->local_name,
                      selected_->parameter_count);
  } else {
    std::list<int> keys(selected_->keystrokes.begin(), selected_->keystrokes.end());
    doc.doKeystrokes(keys);
  }
  inserted_once_ = true;
  return true;
}

void InsertFunctionModel::remember() const {
  iff::remembered_category = category_;
  iff::remembered_function = function_;
}

bool InsertFunctionModel::ok(docDocument* doc) {
  remember();
  return doc != nullptr && insert(*doc);
}

void InsertFunctionModel::cancel() { remember(); }
