#include "sheetmath/eq_region.h"

#include <cstring>
#include <string>

#include "bitmaps/bitmap_value_extractor.h"
#include "display/numerical_format.h"
#include "draw/graphics_context.h"
#include "calc_unit_request.h"
#include "error_place.h"
#include "region_face.h"
#include "region_hosts.h"
#include "sheetmath/answer_display.h"
#include "sheetcore/document.h"
#include "sheetcore/answer_cycle.h"
#include "sheetmath/cell_to_tree.h"
#include "sheetmath/hosted_item.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/notation_edits.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_to_cell.h"
#include "values/views.h"

namespace {

constexpr int kComputing = 1;

const char* error_message(const sAnyval* v) {
  if (v == nullptr || is_pseudo_pointer(v) || v->type != Err) return nullptr;
  const sString* d = reinterpret_cast<const sError*>(v)->description;
  return d != nullptr ? d->data.val : nullptr;
}

bool is_error_value(const sAnyval* v) { return v != nullptr && !is_pseudo_pointer(v) && v->type == Err; }

// The error half of a value and its unit (the value's first when both are errors), or null.
sAnyval* error_half_of_pair(sAnyval* v) {
  if (v == nullptr || is_pseudo_pointer(v) || v->type != APair) return nullptr;
  auto* pair = reinterpret_cast<sPair*>(v);
  if (is_error_value(pair->_first)) return pair->_first;
  return is_error_value(pair->_second) ? pair->_second : nullptr;
}

}  // namespace

eqRegion::eqRegion() {
  flags_ |= 0x1;  // empty until it has content
  current_ = get_eqn() ? get_eqn()->right : nullptr;
  opt_flags_ |= OPT_CAN;
  face_ = ts::make_com<RegionFace>(this).Detach();  // the region's reference
}

eqRegion::eqRegion(const eqRegion& other) : docRegion(other), ecb(other), eqEditing(other) {
  engine_handle = -3;
  opt_flags_ = other.opt_flags_;
  current_ = get_eqn() ? get_eqn()->right : nullptr;
  face_ = ts::make_com<RegionFace>(this).Detach();  // the region's reference
}

eqRegion& eqRegion::operator=(const eqRegion& other) {
  if (this == &other) return *this;
  docRegion::operator=(other);
  ecb::operator=(other);
  eqEditing::operator=(other);
  drop_cached_picture();
  shpBox b = getBox();
  b.translate(shpPoint{-b.left(), -b.alignPtY()});
  docRegion::setBox(b);
  current_ = get_eqn() ? get_eqn()->right : nullptr;
  forget_tree_links();
  handles_.clear();
  return *this;
}

eqRegion::~eqRegion() {
  // The popup of a region that goes closes with it.
  destroy_popup();
  // Requests sent to the engine may still carry the face.
  face_->retire(sent_to_);
  handles_.clear();
}

ITsxComponent* eqRegion::component_face() const { return face_; }

void eqRegion::forget_tree_links() {
  cut_source_ = nullptr;
  paste_source_ = nullptr;
}

void eqRegion::before_free(const tree* gone, bool with_operands, tree* stays) {
  const auto going = [&](const tree* t) { return t != nullptr && (t == gone || (with_operands && tree_contains(gone, t))); };
  if (going(current_)) current_ = stays;
  if (going(cut_source_) || going(paste_source_)) forget_tree_links();
}

ItsAllocator* eqRegion::allocator() const { return doc_ != nullptr ? doc_->allocator() : nullptr; }

ICEngServer2* eqRegion::get_compute_engine() const { return doc_ != nullptr ? doc_->engine() : nullptr; }

void eqRegion::Init(const shpBox* box) {
  if (box != nullptr) setBox(*box);
  cells_[kAnswer] = nullptr;
  current_ = get_eqn() ? get_eqn()->right : nullptr;
  special_mode_ = 0;
  expand_mode_ = 0;
  opt_flags_ |= OPT_CAN;
}

void eqRegion::Attach(docDocument* doc) {
  docRegion::Attach(doc);
  set_status((get_status() & ~uint32_t{DETACHED}) | ANSWER_DUE);
}

void eqRegion::set_expression(tree* expression) {
  remerr();
  tree* root = get_eqn();
  tree* old = root->right;
  if (expression == nullptr) {
    expression = buynullo();
    if (expression) expression->pos_at_left();
  }
  root->hangRight(expression);
  if (old) {
    old->parent = nullptr;
    selltree(old);
  }
  handles_.clear();
  forget_tree_links();
  current_ = expression;
  cells_[kAnswer] = nullptr;
  SetFlag(expression != nullptr && expression->NTYPE() != nw::NULLO ? 0u : 1u, 0x1u);
  or_status(CHANGED | UNITS_CHANGED);
  drop_cached_picture();
}

// ---- engine list

void eqRegion::insert_into_compute_list(docDocument* doc) {
  if (doc == nullptr || doc->engine() == nullptr || doc->allocator() == nullptr) return;
  if (engine_handle != -3) return;
  eqRegion* before = get_preceding_eq_region();
  if (before != nullptr && before->engine_handle == -3) before->insert_into_compute_list(doc);
  ceComputeRequest* placeholder = ceComputeRequest::mk(doc->allocator(), static_cast<Cons*>(nullptr));
  if (placeholder == nullptr) return;
  int32_t handle = -3;
  const HRESULT hr = before != nullptr && before->engine_handle != -3
                         ? doc->engine()->addAfter(static_cast<int32_t>(before->engine_handle), placeholder, &handle)
                         : doc->engine()->addBefore(-2, placeholder, &handle);
  if (FAILED(hr)) return;
  doc->addHandle(this, handle);
  engine_handle = handle;
  set_interrupted(false);
  Update();
  invalidate_self(1);
}

void eqRegion::remove_from_compute_list(docDocument* doc) {
  if (doc == nullptr) {
    // The engine is gone, and with it every value that carried the face.
    engine_handle = -3;
    sent_to_ = nullptr;
    return;
  }
  if (engine_handle == -3) return;
  if (doc->engine() != nullptr) {
    int32_t previous = 0;
    doc->engine()->remove(static_cast<int32_t>(engine_handle), &previous);
    doc->removeHandle(engine_handle);
  }
  // A region put back later (a move in reading order) is registered again.
  engine_handle = -3;
  request_sent_ = 0;
}

eqRegion* eqRegion::preceding_eq_region() { return get_preceding_eq_region(); }

// ---- sending

void eqRegion::Update() {
  remerr();
  or_status(CHANGED | UNITS_CHANGED);
  UpdateToComputeEngine(get_compute_engine());
}

ceComputeRequest* eqRegion::generate_request(ItsAllocator* gc) {
  if (gc == nullptr) return nullptr;
  if (get_inhibit() != 0)
    return ceComputeRequest::mk(gc, static_cast<Cons*>(nullptr));
  tree_fixup();
  // Numbers of the previous request find nothing from now on.
  handles_.clear();
  TranslationSettings settings;
  settings.engine_version = doc_ != nullptr ? static_cast<uint32_t>(doc_->ce_version()) : 10;
  settings.handles = &handles_;
  settings.region_component = reinterpret_cast<Anyval*>(aComponent::mk(gc, face_, 0, 0));
  TreeToCellTranslator* t = TreeToCellTranslator::make(gc, get_eqn(), settings, 0, false);
  if (t == nullptr) return nullptr;
  ceComputeRequest* request = t->GetRequest();
  t->Release();
  // The last optimised form goes with the old request.
  unoptimize();
  if (request != nullptr && should_optimize()) request = optimize_request(gc, request);
  return request;
}

void eqRegion::UpdateToComputeEngine(ICEngServer2* engine) {
  if (engine == nullptr || engine_handle == -3) return;
  if ((get_status() & CHANGED) != 0) {
    ceComputeRequest* request = generate_request(allocator());
    if (request == nullptr) return;
    const sAnyval* expression = request->_compute_request_type == _Eval ? request->_anyval : nullptr;
    if (is_error_value(expression)) {
      // A compile error is shown at once and never sent.
      request_sent_ = 0;
      and_status(~uint32_t{CHANGED});
      HandleError(const_cast<sAnyval*>(expression));
      return;
    }
    request_sent_ = 1;
    if (FAILED(engine->update(static_cast<int32_t>(engine_handle), request))) return;
    ++sent_;
    sent_to_ = engine;
    set_status((get_status() & ~uint32_t{CHANGED}) | ANSWER_DUE);
    // A calculation under way or stopped keeps its state until the engine's notice.
    if (answer_state_ == AnswerState::done || answer_state_ == AnswerState::error)
      answer_state_ = AnswerState::queued;
  }
  // The unit placeholder goes as a request of its own, after the expression; the mark goes
  // whether or not it could be sent.
  if ((get_status() & UNITS_CHANGED) != 0 && calc_unit_request::send(*this, engine))
    request_sent_ = 1;
  and_status(~uint32_t{UNITS_CHANGED});
}

// ---- answers

void eqRegion::GetAnswerFromComputeEngine(ICEngServer2* engine) {
  if (engine == nullptr || engine_handle == -3 || request_sent_ == 0 || is_interrupted()) return;
  // A notice that arrives while the value is being read asks for nothing more.
  if (answer_arriving_ != 0) return;
  answer_arriving_ = 1;
  sAnyval* value = nullptr;
  AnswerState state = AnswerState::done;
  if (FAILED(engine->getAnswer(static_cast<int32_t>(engine_handle), &value, &state))) {
    answer_arriving_ = 0;
    return;
  }
  if (state == AnswerState::queued || state == AnswerState::computing) {
    // No value yet: the engine's notice brings it. A calculation under way stays so.
    or_status(PENDING);
    if (answer_state_ != AnswerState::computing) answer_state_ = AnswerState::queued;
    answer_arriving_ = 0;
    return;
  }
  remerr();
  answer_state_ = state;
  cells_[kAnswer] = value;
  and_status(~uint32_t{ANSWER_DUE});
  // A unit that could not be had (an undefined name in the unit placeholder) comes back as
  // the error half of the answer.
  if (sAnyval* half = error_half_of_pair(value)) {
    HandleError(half);
    cursor_stream().rebuild(get_eqn(), getCurrentNode());
  } else if (is_error_value(value)) {
    HandleError(value);
  } else if (tree* top = topNode(); top != nullptr && top->NTYPE() == nw::PLOT) {
    take_plot_answer(engine, top);
  } else if (top != nullptr && top->NTYPE() == nw::SKETCH) {
    take_sketch_answer(value, top);
  } else {
    BuildDisplayTree();
    // A component that read nothing new this time says why beside the values it kept.
    if (HostedItem* item = component_hosted_item(get_eqn())) item->show_step_message();
  }
  or_status(DISPLAY_CHANGED);
  answer_arriving_ = 0;
}

tree* eqRegion::answer_slot() {
  tree* top = topNode();
  if (top == nullptr) return nullptr;
  return top->NTYPE() == nw::COMPUTE || top->NTYPE() == nw::SOLVE ? top : nullptr;
}

void eqRegion::put_answer_tree(tree* answer) {
  tree* slot = answer_slot();
  if (slot == nullptr) {
    selltree(answer);
    return;
  }
  tree* shown = slot->right;
  if (shown == nullptr || shown->NTYPE() != nw::OVALUE) {
    tree* ovalue = buynode(nw::OVALUE);
    if (ovalue == nullptr) {
      selltree(answer);
      return;
    }
    // What stood there is the unit place of the answer.
    if (shown != nullptr) shown->parent = nullptr;
    ovalue->hangRight(shown != nullptr ? shown : buynullo());
    slot->hangRight(ovalue);
    shown = ovalue;
  }
  if (tree* old = shown->left) {
    if (current_ != nullptr && tree_contains(old, current_)) current_ = shown;
    old->parent = nullptr;
    shown->left = nullptr;
    selltree(old);
  }
  if (answer == nullptr) return;
  tree* display = buynode(nw::ODISP);
  if (display == nullptr) {
    selltree(answer);
    return;
  }
  display->set_value(cells_[kAnswer]);
  display->hangLeft(answer);
  shown->hangLeft(display);
}

bool eqRegion::BuildDisplayTree() {
  if (answer_slot() == nullptr) return true;
  ItsAllocator* gc = allocator();
  const sAnyval* value = cells_[kAnswer];
  if (gc == nullptr || value == nullptr) return false;
  // Numbers in the evaluation's result format, units named in the engine's unit system.
  NumericalFormat format = answer_format();
  AnswerDocument where{get_compute_engine(), gc, doc_ != nullptr ? &doc_->settings().dims : nullptr, nullptr};
  const bovStruct shown = build_ovalue_answer(reinterpret_cast<const Anyval*>(value), where, &format);
  if (shown.node == nullptr) {
    HandleError("untranslatable");
    return false;
  }
  if (ShouldViewAsTable()) {
    selltree(shown.node);
    return show_answer_table();
  }
  put_answer_tree(shown.node);
  if (shown.text != nullptr) HandleError(shown.text);
  return shown.text == nullptr;
}

void eqRegion::BlowAwayOldAnswer() {
  cells_[kAnswer] = nullptr;
  answer_picture_.reset();
  if (answer_slot() != nullptr) put_answer_tree(nullptr);
}

tree* eqRegion::blamed_node(const sAnyval* error) {
  tree* node = nullptr;
  if (is_error_value(error))
    node = handles_.node_for(reinterpret_cast<const sError*>(error)->_error, get_eqn());
  return node != nullptr ? node : topNode();
}

void eqRegion::HandleError(sAnyval* error) {
  BlowAwayOldAnswer();
  cells_[kAnswer] = error;
  const char* message = error_message(error);
  if (message == nullptr) return;
  // The place the error names follows its message, as the tools show it: the undefined name,
  // the units that do not fit, the argument of the function.
  const std::string place = error_place_in_worksheet(*this, error);
  eqErrCode(blamed_node(error), message, place.c_str());
}

void eqRegion::HandleError(const char* message) {
  if (message != nullptr) eqErrCode(topNode(), message);
}

HRESULT eqRegion::NotifyChanged(long handle, int status) {
  // Newer engines' notices go through the document's answer cycle.
  if (doc_ != nullptr && doc_->ce_version() >= 10) return NewNotifyChanged(handle, status);
  ++notifications_;
  switch (status) {
    case kComputing:
      set_computing(true);
      or_status(PENDING);
      break;
    case REQUEST_VALUE_READY:
      set_computing(false);
      and_status(~uint32_t{PENDING});
      fetch_answer();
      or_status(DISPLAY_CHANGED);
      break;
    default:
      if (status == 2 && is_computing()) {
        sAnyval* value = nullptr;
        if (ICEngServer2* e = get_compute_engine()) e->getValue(static_cast<int32_t>(engine_handle), &value);
      }
      cells_[kAnswer] = nullptr;
      or_status(ANSWER_DUE);
      break;
  }
  return S_OK;
}

HRESULT eqRegion::NewNotifyChanged(long handle, int status) {
  ++notifications_;
  if (status == kComputing) {
    set_computing(true);
    or_status(PENDING);
    return S_OK;
  }
  if (status == REQUEST_VALUE_READY) {
    set_computing(false);
    and_status(~uint32_t{PENDING});
  } else if (status == 0) {
    // Out of date: a stopped answer is asked for again.
    if (is_interrupted()) answer_state_ = AnswerState::queued;
    if ((get_status() & ANSWER_DUE) != 0) return S_OK;
  }
  or_status(ANSWER_DUE | DISPLAY_CHANGED);
  if (doc_ != nullptr)
    doc_->answer_cycle().post(status == REQUEST_VALUE_READY ? MSG_REGION_READY : MSG_REGION_INVALID, handle);
  return S_OK;
}

HRESULT eqRegion::NotifyError(long, sAnyval*, sAnyval*) {
  ++notifications_;
  set_computing(false);
  and_status(~uint32_t{PENDING});
  or_status(ANSWER_DUE | DISPLAY_CHANGED);
  return S_OK;
}

void eqRegion::UpdateGetAnswerInvalidate() {
  Update();
  fetch_answer();
  pack_and_invalidate(0);
}

void eqRegion::fetch_answer() {
  if (doc_ != nullptr) doc_->answer_cycle().fetch(*this);
}

void eqRegion::pack_and_invalidate(int erase) { invalidate_self(erase); }

void eqRegion::set_computing(bool on) {
  if (on)
    answer_state_ = AnswerState::computing;
  else if (answer_state_ == AnswerState::computing)
    answer_state_ = AnswerState::queued;  // its value is due
}

void eqRegion::set_interrupted(bool on) {
  if (on)
    answer_state_ = AnswerState::interrupted;
  else if (is_interrupted())
    answer_state_ = AnswerState::queued;
  if (!on) {
    cells_[kAnswer] = nullptr;
    or_status(ANSWER_DUE);
  }
}

sAnyval* eqRegion::GetNumericalAnswer() const {
  sAnyval* a = cells_[kAnswer];
  if (a != nullptr && !is_pseudo_pointer(a) && (a->type == APair || a->type == UnitedValue))
    return reinterpret_cast<sPair*>(a)->_first;
  return a;
}

sAnyval* eqRegion::GetUnitAnswer() const {
  sAnyval* a = cells_[kAnswer];
  if (a != nullptr && !is_pseudo_pointer(a) && (a->type == APair || a->type == UnitedValue))
    return reinterpret_cast<sPair*>(a)->_second;
  return nullptr;
}

sAnyval* eqRegion::GetError() const {
  sAnyval* a = cells_[kAnswer];
  return is_error_value(a) ? a : nullptr;
}

bool eqRegion::is_glob_def() const {
  const tree* top = topNode();
  return top != nullptr && top->NTYPE() == nw::GLOBEQ;
}

// ---- errors

int eqRegion::remerr() {
  const int code = remerr_ecb(nullptr);
  return code;
}

bool eqRegion::erron() const {
  const tree* first = get_eqn() ? get_eqn()->right : nullptr;
  return first != nullptr && (first->NTYPE() == nw::SERROR || first->NTYPE() == nw::NERROR);
}

int eqRegion::get_erron() const { return erron() ? get_eqn()->right->count : 0; }

bool eqRegion::getErrorInfo(const void*& owner, const char*& text, int& x, int& y) const {
  if (!erron()) return false;
  const tree* wrapper = get_eqn()->right;
  const tree* blamed = wrapper->left;
  if (blamed == nullptr) return false;
  owner = this;
  if (const char* key = error_key(wrapper)) text = key;
  const shpBox b = const_cast<eqRegion*>(this)->getBox();
  x = blamed->box.alignPtX() + b.left();
  y = b.bottom() + margin + 2;
  return true;
}

std::string eqRegion::shown_error_text(bool translated) const {
  if (!erron()) return {};
  const tree* wrapper = get_eqn()->right;
  const char* key = error_key(wrapper);
  if (key == nullptr) return {};
  if (!translated) return error_wrapper_text(wrapper, key);
  EqPaintRegion painted(const_cast<eqRegion&>(*this));
  return error_wrapper_text(wrapper, painted.message_text(key));
}

// ---- optimisation

bool eqRegion::should_optimize() const {
  if ((opt_flags_ & OPT_CAN) == 0) return false;
  const bool document_default = document_optimizes_;
  if (document_default && (opt_flags_ & OPT_REFUSED) == 0) return true;
  return (opt_flags_ & OPT_REQUESTED) != 0;
}

void eqRegion::should_optimize(bool on) {
  const bool document_default = document_optimizes_;
  opt_flags_ = on ? opt_flags_ | OPT_REQUESTED : opt_flags_ & ~uint32_t{OPT_REQUESTED};
  opt_flags_ = !on && document_default ? opt_flags_ | OPT_REFUSED : opt_flags_ & ~uint32_t{OPT_REFUSED};
  unoptimize();
  or_status(CHANGED);
  UpdateToComputeEngine(get_compute_engine());
  pack_and_invalidate(0);
}

void eqRegion::can_optimize(bool on) {
  if (((opt_flags_ & OPT_CAN) != 0) == on) return;
  if (!on) unoptimize();
  opt_flags_ = on ? opt_flags_ | OPT_CAN : opt_flags_ & ~uint32_t{OPT_CAN};
  if (should_optimize()) UpdateGetAnswerInvalidate();
}

void eqRegion::fix_70_optimize_for_80() {
  const auto v = static_cast<int32_t>(opt_flags_);
  if (v >= 16 || v < -1) return;
  opt_flags_ = v == -1 ? 0xa0u : v == 1 ? 0x60u : 0x20u;
}

int32_t eqRegion::fix_80_optimize_for_70() const {
  const bool document_default = document_optimizes_;
  if (document_default && (opt_flags_ & OPT_REFUSED) != 0 && (opt_flags_ & OPT_REQUESTED) == 0) return -1;
  return (opt_flags_ & OPT_REQUESTED) != 0 ? 1 : 0;
}

// ---- editor commands

void eqRegion::tsINSERTLAMDA() {
  tree* current = getCurrentNode();
  tree* cursor = ::insert_lambda(current);
  if (cursor == current) return;
  setCurrentNode(cursor);
  SetFlag(0u, 0x1u);
  or_status(CHANGED | LAID_OUT | DISPLAY_CHANGED);
}
