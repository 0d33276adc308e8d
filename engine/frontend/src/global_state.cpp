// A global definition: the definition itself goes to the top of the worksheet (after the
// earlier global definitions), followed by a request that saves the defined names into
// temporaries; at the node's own place a request restores the names from the temporaries, so
// that requests above the node see the global value and requests below it see the names as
// defined by then. The engine of version 9 reads the global value back by handle instead: at
// the node's place the left side is defined as (-redef h).
#include <cstdio>
#include <cstring>
#include <string>
#include "gcext/gc_containers.h"

#include "node_state.h"
#include "pp_list.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/engine_support.h"
#include "valuetemplates/pattern_matcher.h"
#include "valuetemplates/template_reader.h"

namespace {

int global_temporaries = 0;

// The names a left side defines, in the order met (the last matrix element first).
void collect_names(const sAnyval* lhs, ts::gc_vector<const sAnyval*>& names, int depth) {
  if (depth > 1000) return;
  if (is_kind(lhs, Id)) {
    names.push_back(lhs);
    return;
  }
  Anyval* subscripted = nullptr;
  if (anyval_matches(lhs, "(-SUBSCRIPT %i *%l)", &subscripted)) {
    names.push_back(subscripted);
    return;
  }
  Anyval* rows = nullptr;
  Anyval* cols = nullptr;
  Cons* elements = nullptr;
  if (!anyval_matches(lhs, "(-mkMatrix %a %a %...)", &rows, &cols, &elements)) return;
  const int64_t count = int64_t{whole_number_of(rows)} * whole_number_of(cols);
  ts::gc_vector<const sAnyval*> items;
  for (const sCons* c = elements; c != nullptr && static_cast<int64_t>(items.size()) < count;
       c = c->_tl)
    items.push_back(c->_hd);
  for (auto it = items.rbegin(); it != items.rend(); ++it) collect_names(*it, names, depth + 1);
}

Cons* chain_of(ItsAllocator* gc, const ts::gc_vector<Anyval*>& values) {
  Cons* chain = nullptr;
  for (auto it = values.rbegin(); it != values.rend(); ++it) chain = Cons::mk(gc, *it, chain);
  return chain;
}

// (-DEFINE target (-RANGE_LOOP_PROTECT source)) for one name, or the matrix form for several.
sceComputeRequest* copy_request(ItsAllocator* gc, const ts::gc_vector<Anyval*>& targets,
                                const ts::gc_vector<Anyval*>& sources) {
  ts::gc_vector<Anyval*> protected_sources;
  for (Anyval* s : sources)
    protected_sources.push_back(anyval_format(gc, "(-RANGE_LOOP_PROTECT %a)", s));
  Anyval* left = nullptr;
  Anyval* right = nullptr;
  if (targets.size() == 1) {
    left = targets[0];
    right = protected_sources[0];
  } else {
    Anyval* n = value_of(make_number(gc, static_cast<double>(targets.size()), 0));
    left = anyval_format(gc, "(-mkMatrix %a 1 ^%c)", n, chain_of(gc, targets));
    right = anyval_format(gc, "(-mkMatrix %a 1 ^%c)", n, chain_of(gc, protected_sources));
  }
  return ceComputeRequest::mk(gc, _Eval, anyval_format(gc, "(-DEFINE %a %a)", left, right),
                              nullptr, nullptr, false);
}

}  // namespace

void reset_global_temporaries() { global_temporaries = 0; }

PPNS_Global::PPNS_Global(PPNode* node, sceComputeRequest* request)
    : PPNodeState(KIND_GLOBAL, node, request), globalRequest_(request) {
  ItsAllocator* gc = node->list()->allocator();
  if (node->list()->legacy() || request == nullptr ||
      request->_compute_request_type != _Define || request->_defn == nullptr)
    return;
  ts::gc_vector<const sAnyval*> found;
  collect_names(request->_defn->_lhs, found, 0);
  ts::gc_vector<Anyval*> names;
  for (const sAnyval* name : found) {
    bool repeated = false;
    for (const Anyval* kept : names)
      repeated = repeated || std::strcmp(identifier_name(kept), identifier_name(name)) == 0;
    if (!repeated) names.push_back(const_cast<Anyval*>(static_cast<const Anyval*>(name)));
  }
  if (names.empty()) return;
  ts::gc_vector<Anyval*> temporaries;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string text = "-pp-glob-temp-" + std::to_string(global_temporaries++);
    temporaries.push_back(value_of(aIdentifier::mk(gc, text.c_str())));
  }
  saveRequest_.set(copy_request(gc, temporaries, names));
  restoreRequest_.set(copy_request(gc, names, temporaries));
}

int32_t PPNS_Global::addToCore() {
  const PPNode* previous = node_->previousNode();
  const int32_t at = previous != nullptr && previous->state() != nullptr
                         ? previous->state()->globalPosition()
                         : CORE_FRONT;
  globalHandle_ = addAt(at, globalRequest_.get<sceComputeRequest>());
  if (list()->legacy()) {
    restoreRequest_.set(redefinition());
    restoreHandle_ = addAt(positionBeforeNode(), restoreRequest());
    return list()->nextFreeHandle();
  }
  saveHandle_ = globalHandle_ != NO_CORE_HANDLE ? addAt(globalHandle_, saveRequest())
                                                : NO_CORE_HANDLE;
  restoreHandle_ = addAt(positionBeforeNode(), restoreRequest());
  return list()->nextFreeHandle();
}

int32_t PPNS_Global::removeFromCore() {
  removeHandle(globalHandle_);
  removeHandle(saveHandle_);
  return removeHandle(restoreHandle_);
}

void PPNS_Global::takeOver(PPNodeState* old) {
  if (old->kind() == KIND_GLOBAL) {
    auto* global = static_cast<PPNS_Global*>(old);
    globalHandle_ = global->globalHandle_;
    saveHandle_ = global->saveHandle_;
    restoreHandle_ = global->restoreHandle_;
  }
  updateCore();
}

int32_t PPNS_Global::ownGlobalPosition() {
  return list()->legacy() ? globalHandle_ : saveHandle_;
}

sceComputeRequest* PPNS_Global::redefinition() const {
  const sceComputeRequest* r = globalRequest_.get<sceComputeRequest>();
  if (globalHandle_ == NO_CORE_HANDLE || r == nullptr || r->_compute_request_type != _Define ||
      r->_defn == nullptr)
    return nullptr;
  ItsAllocator* gc = list()->allocator();
  Anyval* handle = value_of(make_number(gc, globalHandle_, 0));
  return ceComputeRequest::mk(
      gc, Defn::mk(gc, static_cast<Anyval*>(r->_defn->_lhs), anyval_format(gc, "(-redef %a)", handle)),
      false);
}

void PPNS_Global::updateCore() {
  PPList* l = list();
  if (l->legacy()) restoreRequest_.set(redefinition());
  if (globalHandle_ != NO_CORE_HANDLE)
    l->noteResult(core()->update(globalHandle_, globalRequest_.get<sceComputeRequest>()));
  if (saveHandle_ != NO_CORE_HANDLE) l->noteResult(core()->update(saveHandle_, saveRequest()));
  if (restoreHandle_ != NO_CORE_HANDLE)
    l->noteResult(core()->update(restoreHandle_, restoreRequest()));
}

void PPNS_Global::replaceRequest(sceComputeRequest* request) {
  if (globalHandle_ != NO_CORE_HANDLE) list()->noteResult(core()->update(globalHandle_, request));
}

void PPNS_Global::getValue(sAnyval** out) {
  *out = nullptr;
  if (restoreRequest_.empty() || restoreHandle_ == NO_CORE_HANDLE) return;
  // A queued answer is passed on as it is: the worksheet waits for the engine's notice. A
  // value is never taken for a state, whatever its name or text.
  readCore(globalHandle_, out);
}
