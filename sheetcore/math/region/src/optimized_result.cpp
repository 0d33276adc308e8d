// Optimised definitions: the request that asks the engine for the optimised form, the
// worksheet that keeps the form the engine hands back, and the popup that shows it.
#include "sheetmath/optimized_result.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "draw/graphics_context.h"
#include "gcext/gc_containers.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/answer_display.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "region_face.h"
#include "valuehelpers/list_operations.h"
#include "valuehelpers/value_kinds.h"
#include "valuetemplates/template_reader.h"
#include "values/views.h"

namespace optimized_result {

// Where the result stands in its worksheet.
constexpr int32_t kResultPlace = 24;

struct PopupState {
  std::vector<OptimizedResultListener*> listeners;
  eqRegion* source = nullptr;
};

PopupState& popup_state() {
  static PopupState state;
  return state;
}

// Whether a name occurs in the value, its list elements, pair halves and let expressions.
bool names_any(const sAnyval* root, const std::function<bool(const char*)>& wanted) {
  ts::gc_vector<const sAnyval*> stack{root};
  while (!stack.empty()) {
    const sAnyval* v = stack.back();
    stack.pop_back();
    if (v == nullptr || is_pseudo_pointer(v)) continue;
    switch (v->type) {
      case Id:
        if (const char* name = identifier_name(v); name != nullptr && wanted(name)) return true;
        break;
      case List:
        for (const sCons* c = reinterpret_cast<const sList*>(v)->_list; c != nullptr; c = c->_tl)
          stack.push_back(c->_hd);
        break;
      case APair:
        stack.push_back(reinterpret_cast<const sPair*>(v)->_first);
        stack.push_back(reinterpret_cast<const sPair*>(v)->_second);
        break;
      case Let: stack.push_back(reinterpret_cast<const sLet*>(v)->_expr); break;
      default: break;
    }
  }
  return false;
}

// A component's input ("in" and a number).
bool names_component_input(const char* name) {
  int number = 0;
  return std::sscanf(name, "in%d", &number) == 1;
}

// Right sides the optimiser must not rewrite: progress notes, sequences, a component's inputs
// and solve or differential-equation calls.
bool right_side_refused(const sAnyval* right) {
  return names_any(right, [](const char* name) {
    return std::strcmp(name, "NotifyIntermediate") == 0 || std::strcmp(name, "-sequence") == 0 ||
           names_component_input(name) || tree::is_solve(name) || tree::is_ode(name);
  });
}

// A left side that names a file-output function (itself, an element, a half or a let's
// expression).
bool left_side_refused(const sAnyval* left) {
  const auto writes_file = [](const sAnyval* v) {
    const char* name = identifier_name(v);
    return name != nullptr && is_file_output_function(name);
  };
  if (writes_file(left)) return true;
  if (is_kind(left, List)) {
    for (const sCons* c = reinterpret_cast<const sList*>(left)->_list; c != nullptr; c = c->_tl)
      if (writes_file(c->_hd)) return true;
  } else if (is_kind(left, APair)) {
    const auto* pair = reinterpret_cast<const sPair*>(left);
    return writes_file(pair->_first) || writes_file(pair->_second);
  } else if (is_kind(left, Let)) {
    return writes_file(reinterpret_cast<const sLet*>(left)->_expr);
  }
  return false;
}

const sCons* cells(const sAnyval* v) { return is_kind(v, List) ? reinterpret_cast<const sList*>(v)->_list : nullptr; }

// The worksheet as file bytes; empty when it cannot be written.
std::vector<uint8_t> worksheet_bytes(docDocument& sheet) {
  std::vector<uint8_t> bytes;
  try {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    sheet.write(*file, nullptr, 0);
    file->Rewind();
    uint8_t buffer[4096];
    for (uint32_t got; (got = file->Read(buffer, sizeof buffer, "optimised result")) > 0;)
      bytes.insert(bytes.end(), buffer, buffer + got);
  } catch (...) {
    bytes.clear();
  }
  return bytes;
}

}  // namespace optimized_result

void connect_optimized_result_listener(OptimizedResultListener* listener) {
  auto& listeners = optimized_result::popup_state().listeners;
  if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
    listeners.push_back(listener);
}

void disconnect_optimized_result_listener(OptimizedResultListener* listener) {
  auto& listeners = optimized_result::popup_state().listeners;
  listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

eqRegion* optimized_result_popup_source() { return optimized_result::popup_state().source; }

void optimized_result_popup_closed() { optimized_result::popup_state().source = nullptr; }

void reset_optimized_result_popup() { optimized_result::popup_state() = {}; }

ceComputeRequest* eqRegion::optimize_request(ItsAllocator* gc, ceComputeRequest* request) {
  using namespace optimized_result;
  const auto refuse_for_good = [&] {
    opt_flags_ &= ~uint32_t{OPT_REQUESTED};
    return request;
  };
  if (gc == nullptr || request == nullptr) return request;
  sAnyval* left = nullptr;
  sAnyval* right = nullptr;
  sAnyval* global = nullptr;
  if (request->_compute_request_type == _Define && request->_defn != nullptr) {
    left = request->_defn->_lhs;
    right = request->_defn->_source_value;
  } else if (request->_compute_request_type == _Eval) {
    const sCons* c = cells(request->_anyval);
    const sAnyval* head = c != nullptr ? c->_hd : nullptr;
    const bool plain = is_named(head, "-DEFINE");
    if (!plain && !is_named(head, "-GLOBEQ")) return refuse_for_good();
    if (!plain) global = c->_hd;
    left = c->_tl != nullptr ? c->_tl->_hd : nullptr;
    right = c->_tl != nullptr && c->_tl->_tl != nullptr ? c->_tl->_tl->_hd : nullptr;
  } else {
    return refuse_for_good();
  }
  if (left == nullptr || right == nullptr) return refuse_for_good();
  if (right_side_refused(right) || left_side_refused(left)) return request;
  cells_[kOptimized] = left;
  // The engine hands the optimised form back through the region's component.
  Anyval* component = reinterpret_cast<Anyval*>(aComponent::mk(gc, face_, 1, 0));
  Anyval* pair = reinterpret_cast<Anyval*>(aPair::mk(gc, static_cast<Anyval*>(right), component));
  if (component == nullptr || pair == nullptr) return request;
  ceComputeRequest* optimized = nullptr;
  if (global == nullptr) {
    Defn* definition = Defn::mk(gc, static_cast<Anyval*>(left), pair);
    optimized = definition != nullptr ? ceComputeRequest::mk(gc, definition, true) : nullptr;
  } else {
    Anyval* form = anyval_format(gc, "(%a %a %a)", static_cast<Anyval*>(global), static_cast<Anyval*>(left), pair);
    optimized = form != nullptr ? ceComputeRequest::mk(gc, _Eval, form, nullptr, nullptr, true) : nullptr;
  }
  return optimized != nullptr ? optimized : request;
}

void eqRegion::unoptimize() {
  if (optimized_result_ != nullptr) {
    destroy_popup();
    optimized_result_.reset();
  }
  opt_flags_ &= ~uint32_t{OPT_DONE};
}

void eqRegion::put_in_popup(sAnyval* value) {
  using namespace optimized_result;
  optimized_result_.reset();
  opt_flags_ &= ~uint32_t{OPT_DONE};
  ItsAllocator* gc = allocator();
  sAnyval* left = cells_[kOptimized];
  if (value != nullptr && !is_pseudo_pointer(value) && gc != nullptr && left != nullptr) {
    // A function's definition shows with its parameters: f(x) := body.
    Anyval* form = anyval_format(gc, "(-DEFINE %a %a)", static_cast<Anyval*>(left), static_cast<Anyval*>(value));
    NumericalFormat format = answer_format();
    const AnswerDocument where{get_compute_engine(), gc, doc_ != nullptr ? &doc_->settings().dims : nullptr, nullptr};
    const bovStruct shown = form != nullptr ? build_ovalue_answer(form, where, &format) : bovStruct{};
    if (shown.node != nullptr && shown.text == nullptr) {
      auto sheet = std::make_unique<docDocument>(false, nullptr);
      auto* result = RegionObj<eqRegion>::create();
      result->Attach(sheet.get());
      result->set_expression(shown.node);
      result->setBox(shpBox(0, 0, 0, 0, 0, 0));
      if (std::unique_ptr<dspGraphicsContext> ic(dspGraphicsContext::NewScreenGC()); ic != nullptr) result->pack(ic.get());
      shpBox box = result->getBox();
      box.translate(shpPoint{kResultPlace - box.left(), kResultPlace - box.top()});
      result->setBox(box);
      sheet->insert_region(result, 1, false, false);
      optimized_result_ = std::move(sheet);
      opt_flags_ |= OPT_DONE;
      if (optimized_result_popup_source() == this) show_popup();
    } else {
      selltree(shown.node);
    }
  }
  pack_and_invalidate(0);
}

bool eqRegion::show_popup() {
  using namespace optimized_result;
  if (optimized_result_ == nullptr) return false;
  OptimizedResultPopup popup;
  popup.source = doc_;
  popup.worksheet = worksheet_bytes(*optimized_result_);
  if (popup.worksheet.empty()) return false;
  popup_state().source = this;
  // A listener may disconnect while it hears.
  const std::vector<OptimizedResultListener*> listeners = popup_state().listeners;
  for (OptimizedResultListener* l : listeners) {
    try {
      l->show_optimized_result(popup);
    } catch (...) {
    }
  }
  return true;
}

bool eqRegion::destroy_popup() {
  using namespace optimized_result;
  if (popup_state().source != this) return false;
  popup_state().source = nullptr;
  const std::vector<OptimizedResultListener*> listeners = popup_state().listeners;
  for (OptimizedResultListener* l : listeners) {
    try {
      l->close_optimized_result();
    } catch (...) {
    }
  }
  return true;
}
