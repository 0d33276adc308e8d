#include "sheetmath/symbolic_menu.h"

#include <cstring>

#include "platform/message_texts.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/message_boxes.h"
#include "sheetmath/answer_display.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/long_results.h"
#include "sheetmath/symbolic_calls.h"
#include "sheetcore/symbolic_status.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_to_cell.h"
#include "values/engine_callback.h"

namespace {

constexpr const char* kPlainText = "text/plain";
constexpr int kTranslationDepth = 1;

// The translators of one command, released however the command ends.
class Translators {
 public:
  ~Translators() {
    for (TreeToCellTranslator* t : made_)
      if (t != nullptr) t->Release();
  }
  // The evaluation request of a tree (null when it could not be translated).
  ceComputeRequest* request_of(ItsAllocator* gc, tree* root, const TranslationSettings& settings) {
    TreeToCellTranslator* t = TreeToCellTranslator::make(gc, root, settings, kTranslationDepth, false);
    made_.push_back(t);
    return t != nullptr ? t->GetRequest() : nullptr;
  }

 private:
  std::vector<TreeToCellTranslator*> made_;
};

const char* error_key_of(const sAnyval* error) {
  const sString* d = reinterpret_cast<const sError*>(error)->description;
  const char* key = d != nullptr ? d->data.val : nullptr;
  return key != nullptr && InTable(key) ? key : "MapleFail";
}

bool is_value(const sAnyval* v, BaseType kind) { return v != nullptr && !is_pseudo_pointer(v) && v->type == kind; }

}  // namespace

SymbolicMenu::SymbolicMenu(docDocument& doc, dspIC* layout) : doc_(doc), layout_(layout) {}

SymbolicMenu::~SymbolicMenu() = default;

sAnyval* SymbolicMenu::send_request(ceComputeRequest* request, long handle) {
  ICEngServer2* engine = doc_.engine();
  if (engine == nullptr || request == nullptr) return nullptr;
  int32_t added = 0;
  sAnyval* value = nullptr;
  // Without a place in the engine's list there is no request to ask for a value.
  if (FAILED(engine->addAfter(static_cast<int32_t>(handle), request, &added))) return nullptr;
  engine->getValue(added, &value);
  engine->remove(added, nullptr);
  return value;
}

sAnyval* SymbolicMenu::send_maple_command(const char* text, long handle) {
  ItsAllocator* gc = doc_.allocator();
  if (text == nullptr || gc == nullptr) return nullptr;
  // The kernel link ends every statement itself: a closing ";" of the text is dropped.
  std::string statement = text;
  while (!statement.empty() && (statement.back() == ';' || statement.back() == ' ')) statement.pop_back();
  statements_.push_back(statement);
  return send_request(kernel_statement_request(gc, statement.c_str(), doc_.ce_version()), handle);
}

std::string SymbolicMenu::maple_yield_string(int command) const {
  fill_symbolic_status_table();
  const std::string* text = symbolic_status_text(command);
  return text != nullptr ? *text : "yields";
}

sAnyval* SymbolicMenu::converted(sAnyval* answer, ItsAllocator* gc) {
  if (!is_value(answer, SymExpr)) return answer;
  sAnyval* value = symbolic_answers_.read(gc, answer);
  return value != nullptr ? value : answer;
}

bool SymbolicMenu::maple_result_too_long(sAnyval* answer) {
  ICEngServer2* engine = doc_.engine();
  ItsAllocator* gc = nullptr;
  if (engine == nullptr || FAILED(engine->GetAllocator(&gc)) || gc == nullptr) return false;
  const SymbolicValueConversion convert = [&](sAnyval* v) { return symbolic_answers_.read(gc, v); };
  return has_too_long_part(answer, convert, false);
}

void SymbolicMenu::maple_put_in_clipboard(sAnyval* answer) {
  if (!is_value(answer, SymExpr)) return;
  const char* text = reinterpret_cast<const sSymbolicExpression*>(answer)->data.val;
  if (text == nullptr) return;
  Clipboard& clipboard = application_host().clipboard();
  if (!clipboard.open()) return;
  clipboard.empty_clipboard();
  clipboard.set(kPlainText, std::vector<uint8_t>(text, text + std::strlen(text)));
  clipboard.close();
}

void SymbolicMenu::offer_clipboard(sAnyval* answer) {
  if (ask_yes_no(Msg("mapleResTooLong")) == 1) maple_put_in_clipboard(answer);
}

void SymbolicMenu::tsMAPLE_CMD(int command, const char* text) {
  comment_ = nullptr;
  answer_region_ = nullptr;
  docRegion* current = doc_.current_region();
  eqRegion* region = current != nullptr ? current->castToEq() : nullptr;
  if (region == nullptr) {
    doc_.UpdateAllViews(HINT_REDRAW);
    return;
  }
  const long handle = region->handle();
  send_maple_command("_SavedDigits:=Digits;", handle);
  // The precision comes back however the command ends.
  struct Restore {
    SymbolicMenu& menu;
    long handle;
    ~Restore() {
      try {
        menu.send_maple_command("Digits:=_SavedDigits;", handle);
        menu.doc_.UpdateAllViews(HINT_REDRAW);
      } catch (...) {
      }
    }
  } restore{*this, handle};
  run(region, command, text);
}

void SymbolicMenu::run(eqRegion* region, int command, const char* text) {
  tree* root = region->get_eqn();
  ICEngServer2* engine = doc_.engine();
  ItsAllocator* gc = nullptr;
  if (root == nullptr || engine == nullptr || FAILED(engine->GetAllocator(&gc)) || gc == nullptr) return;
  // The marked part is the region's current node; without one, the whole expression.
  tree* selected = region->getCurrentNode() != nullptr ? region->getCurrentNode() : region->topNode();
  const long handle = region->handle();
  if (text != nullptr) send_maple_command(text, handle);

  TranslationSettings settings;
  settings.engine_version = static_cast<uint32_t>(doc_.ce_version());
  Translators translators;
  ceComputeRequest* whole = translators.request_of(gc, root, settings);
  ceComputeRequest* selection = translators.request_of(gc, selected, settings);
  Anyval* clipboard = nullptr;
  if (find_symbolic_command(command) != nullptr && find_symbolic_command(command)->args == SymbolicArgs::QCP &&
      clipboard_tree) {
    tree* pasted = clipboard_tree();
    ceComputeRequest* c = pasted != nullptr ? translators.request_of(gc, pasted, settings) : nullptr;
    if (c != nullptr && c->_compute_request_type == _Eval) clipboard = static_cast<Anyval*>(c->_anyval);
  }
  bool for_selection = true;
  ceComputeRequest* request = processSymbolicCommand(gc, doc_.ce_version(), doc_.AssumePositive(), whole,
                                                     selection, clipboard, command, for_selection, text);
  sAnyval* answer = request != nullptr ? send_request(request, handle) : nullptr;
  if (is_value(answer, APair)) answer = reinterpret_cast<sPair*>(answer)->_first;
  if (answer == nullptr || is_pseudo_pointer(answer)) {
    show_error(Msg("MapleFail"));
    return;
  }
  if (answer->type == Err) {
    show_error(Msg(error_key_of(answer)));
    return;
  }
  if (maple_result_too_long(answer)) {
    offer_clipboard(answer);
    return;
  }
  AnswerDocument shown_in{engine, gc, &doc_.settings().dims, nullptr};
  NumericalFormat format = doc_.settings().format;
  const bovStruct shown = build_ovalue_answer(reinterpret_cast<const Anyval*>(converted(answer, gc)), shown_in, &format);
  if (shown.text != nullptr) {
    selltree(shown.node);
    if (std::strcmp(shown.text, "too large to display") == 0) offer_clipboard(answer);
    else show_error(Msg(shown.text));
    return;
  }
  place(region, selected, shown.node, for_selection, command);
}
