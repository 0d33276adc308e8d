// The symbolic menu's commands on a worksheet: the current equation's whole expression and
// its selected part are translated into engine values, wrapped in the command's kernel call,
// evaluated at once through the engine's symbolic kernel, and the answer is put in place of
// the selection or of the whole expression, or into a new math region beside or below the
// equation, optionally after a comment that names the operation.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sheetmath/symbolic_answers.h"
#include "values/views.h"

class docDocument;
class docRegion;
class dspIC;
class eqRegion;
class tree;

// Where answers go: in place ("ip"), after a comment ("sc"), below rather than beside the
// equation ("dv"), with blank lines opened for them ("os").
struct SDeriveOptions {
  uint8_t in_place = 0;
  uint8_t show_comments = 0;
  uint8_t vertical = 1;
  uint8_t open_space = 0;
};

class SymbolicMenu {
 public:
  // `layout` lays out the regions a command makes (the view's context); null leaves them
  // unmeasured.
  explicit SymbolicMenu(docDocument& doc, dspIC* layout = nullptr);
  ~SymbolicMenu();
  SymbolicMenu(const SymbolicMenu&) = delete;
  SymbolicMenu& operator=(const SymbolicMenu&) = delete;

  SDeriveOptions options;
  // The expression tree on the clipboard, for substitution (null or unset: none).
  std::function<tree*()> clipboard_tree;
  // The screen's horizontal pixels per inch: answers go a quarter of it away.
  int screen_pixels_per_inch = 96;

  // Runs a command on the document's current region; `text`, when given, is a kernel
  // statement sent first (the precision of floating-point evaluation).
  void tsMAPLE_CMD(int command, const char* text);

  // A kernel statement evaluated at once after the request `handle`; its answer.
  sAnyval* send_maple_command(const char* text, long handle);
  sAnyval* send_request(ceComputeRequest* request, long handle);
  bool maple_result_too_long(sAnyval* answer);
  // A symbolic answer's kernel text as plain text on the clipboard; nothing for other values.
  void maple_put_in_clipboard(sAnyval* answer);
  // The comment that names a command's answer.
  std::string maple_yield_string(int command) const;

  // The kernel statements sent, in order, and the regions the last command made.
  const std::vector<std::string>& kernel_statements() const { return statements_; }
  docRegion* last_comment() const { return comment_; }
  eqRegion* last_answer_region() const { return answer_region_; }

 private:
  void run(eqRegion* region, int command, const char* text);
  // The answer as a value tree when it is a symbolic expression (kernel text).
  sAnyval* converted(sAnyval* answer, ItsAllocator* gc);
  void place(eqRegion* region, tree* selected, tree* answer, bool result_for_selection, int command);
  void place_in_region(eqRegion* region, tree* selected, tree* answer, bool result_for_selection);
  void place_new_regions(eqRegion* region, tree* selected, tree* answer, bool result_for_selection,
                         int command);
  void offer_clipboard(sAnyval* answer);

  docDocument& doc_;
  dspIC* layout_;
  SymbolicAnswerReader symbolic_answers_;
  std::vector<std::string> statements_;
  docRegion* comment_ = nullptr;
  eqRegion* answer_region_ = nullptr;
};
