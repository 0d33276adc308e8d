// The Insert Matrix dialog without widgets: a new matrix of the typed size at the insertion
// point, or rows and columns inserted into or deleted from the matrix at the equation cursor;
// the status message key of a refusal. The line-count dialogs' count and its limit.
#pragma once

#include <optional>
#include <string>

class docDocument;

class InsertMatrixModel {
 public:
  static constexpr int kMaxSize = 100;

  // Starts with the size the last new matrix had (3 by 3 at first).
  InsertMatrixModel();

  int rows;
  int columns;

  // Empty when both fields are in range, else the prompt.
  std::string validate() const;
  // Whether Insert, Delete and OK are enabled for the worksheet.
  static bool buttons_enabled(docDocument* doc);

  // Insert: false when the insertion failed (a refused field, a size too small or too large);
  // the message key of a refusal in `status_key()`.
  bool insert(docDocument* doc);
  bool remove(docDocument* doc);
  // OK: inserts; true when the dialog closes.
  bool ok(docDocument* doc) { return insert(doc); }

  const std::string& status_key() const { return status_; }
  // Whether the last refusal beeps.
  bool beeped() const { return beep_; }
  bool acted_once() const { return acted_; }

  static void reset_remembered_size();

 private:
  // What Insert and Delete start with: nothing to go on, else their answer.
  std::optional<bool> begin_action(docDocument* doc);
  std::string status_;
  bool beep_ = false;
  bool acted_ = false;
};

// The count of a line-count dialog: 1 to the maximum (which is at most 32767).
struct LineCountModel {
  static constexpr int kLimit = 32767;
  int count = 1;
  int maximum = kLimit;

  int effective_maximum() const { return maximum > kLimit ? kLimit : maximum; }
  std::string validate() const;
};
