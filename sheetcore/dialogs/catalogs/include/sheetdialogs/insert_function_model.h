// The Insert Function dialog without widgets: the catalogue's categories and functions, the
// selected function's prototype and description, whether the active worksheet takes a function
// now, and the insertion itself (by name with its parameter count, or by its keystrokes).
#pragma once

#include <string>
#include <vector>

class FunctionCatalogue;
struct FunctionEntry;
class docDocument;

class InsertFunctionModel {
 public:
  // Starts on the remembered category and function positions.
  explicit InsertFunctionModel(const FunctionCatalogue& catalogue);

  const std::vector<std::string>& categories() const { return categories_; }
  const std::vector<std::string>& functions() const { return functions_; }
  int category() const { return category_; }
  int function() const { return function_; }
  // Selecting a category lists its functions and selects the first; -1 selects nothing.
  void select_category(int position);
  void select_function(int position);

  const FunctionEntry* selected() const { return selected_; }
  // The display name followed directly by the parameter text.
  std::string prototype() const;
  std::string description() const;
  bool help_enabled() const;

  // Follows the worksheet that would take the function (null: none); answers whether
  // inserting is allowed, which enables OK and Insert and makes OK the default button.
  bool update_enabling(docDocument* active);
  bool insert_allowed() const { return allowed_; }

  // Insert: puts the selected function in; false when nothing was inserted. The Cancel
  // button is relabelled after the first insertion.
  bool insert(docDocument& doc);
  bool inserted_once() const { return inserted_once_; }
  // OK: remembers the positions and inserts; true when the dialog closes.
  bool ok(docDocument* doc);
  // Cancel: remembers the positions.
  void cancel();

  // The positions the next dialog starts on (process-wide); reset for tests.
  static void reset_remembered_positions();

 private:
  void remember() const;

  const FunctionCatalogue& catalogue_;
  std::vector<std::string> categories_;
  std::vector<std::string> functions_;
  int category_ = -1;
  int function_ = -1;
  const FunctionEntry* selected_ = nullptr;
  bool allowed_ = true;
  bool inserted_once_ = false;
};
