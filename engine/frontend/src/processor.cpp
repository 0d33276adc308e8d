// The request processor's events: the grammar of solve blocks, file-writing definitions as
// calls, comparison chains as constraints, block closes handed to the solve call or to the
// differential-equation close.
#include "processor.h"

#include <cstring>

#include "ode_block.h"
#include "pp_error.h"
#include "pp_list.h"
#include "request_tree.h"
#include "valuehelpers/value_kinds.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"
#include "valuetemplates/pattern_matcher.h"
#include "valuetemplates/template_reader.h"

namespace {

// Definitions of these names are file writes: WRITEPRN(file) := M is the call WRITEPRN(file, M).
constexpr const char* FILE_WRITERS[] = {
    "WRITE",    "WRITEWAV", "WRITEPRN", "WRITEBMP",  "WRITERGB",    "WRITE_HLS",
    "WRITE_HSV", "WRITE_BMP", "WRITE_RGB", "WRITERAW", "VIEW",      "VIEW_RGB",
    "VIEW_PSEUDO", "VIEW_HLS", "VIEW_HSV",  "WRITEBIN"};

bool is_file_writer(const sAnyval* id) {
  const char* name = base_name(id);
  if (name == nullptr) return false;
  for (const char* writer : FILE_WRITERS)
    if (writer[0] == name[0] && std::strcmp(name, writer) == 0) return true;
  return false;
}

sceComputeRequest* evaluation(ItsAllocator* gc, Anyval* expression) {
  return ceComputeRequest::mk(gc, _Eval, expression, nullptr, nullptr, false);
}

}  // namespace

CProcessor::CProcessor(PPNode* node, sceComputeRequest* request)
    : node_(node),
      gc_(node->list()->allocator()),
      request_(request),
      optimise_(request != nullptr && request->_should_optimize != 0 ? 1 : 0),
      replacer_(gc_) {}

bool CProcessor::insideSolveBlock() const { return node_->list()->insideSolveBlock(node_); }

bool CProcessor::legacy() const { return node_->list()->legacy(); }

void CProcessor::onDefinition(Anyval* lhs, Anyval* rhs) {
  if (kind_ != KIND_FIND && insideSolveBlock()) throw PPError(keys::NOT_IN_SOLVE);
  Cons* parameters = nullptr;
  Anyval* body = nullptr;
  if (is_kind(lhs, Id) && is_file_writer(lhs) &&
      anyval_matches(rhs, "(-lambda (%...) %a)", &parameters, &body)) {
    request_ = evaluation(gc_, anyval_format(gc_, "(%a ^%c %a)", lhs, parameters, body));
    return;
  }
  request_ = ceComputeRequest::mk(gc_, Defn::mk(gc_, lhs, rhs), optimise_ != 0);
}

void CProcessor::onGlobalDefinition(Anyval* lhs, Anyval* rhs) {
  if (kind_ != KIND_STANDARD) throw PPError(keys::INVAL_GLOB_DEF);
  kind_ = KIND_GLOBAL;
  request_ = ceComputeRequest::mk(gc_, Defn::mk(gc_, lhs, rhs), optimise_ != 0);
}

void CProcessor::onEvaluation(Anyval* expression) { request_ = evaluation(gc_, expression); }

void CProcessor::onGiven() {
  if (insideSolveBlock()) throw PPError(keys::NOT_IN_SOLVE);
  kind_ = KIND_GIVEN;
}

void CProcessor::onFirstOperand(Anyval* value) { previousOperand_ = value; }

void CProcessor::onComparison(Anyval* op, Anyval* rhs) {
  const char* relation = nullptr;
  if (is_operator(op, "-EQUALS"))
    relation = "E";
  else if (is_operator(op, "-lthan") || is_operator(op, "-LTEQ"))
    relation = "L";
  else if (is_operator(op, "-gthan") || is_operator(op, "-GTEQ"))
    relation = "G";
  else if (is_operator(op, "-NOTEQUALS") && insideSolveBlock())
    throw PPError(keys::NOT_IN_SOLVE);
  Anyval* relation_value = relation != nullptr ? value_of(aString::mk(gc_, relation)) : nullptr;
  Anyval* item = value_of(aList::mk(
      gc_,
      Cons::mk(gc_, relation_value,
               Cons::mk(gc_, value_of(sub_sUnIdent),
                        Cons::mk(gc_, previousOperand_, Cons::mk(gc_, rhs, nullptr)))),
      0));
  comparisons_ = Cons::mk(gc_, item, comparisons_);
  previousOperand_ = rhs;
}

void CProcessor::onConstraintEnd() {
  if (insideSolveBlock()) {
    kind_ = KIND_CONSTRAINT;
    request_ = evaluation(gc_, value_of(aList::mk(gc_, comparisons_, 0)));
  } else {
    request_ = ceComputeRequest::mk(gc_, _Placeholder, nullptr, nullptr, nullptr, false);
  }
}

Anyval* CProcessor::onBlockClose(int32_t location, Anyval* keyword, Cons* arguments) {
  kind_ = KIND_FIND;
  if (legacy()) location = 0;
  int type = 0;
  if (is_keyword(keyword, "Find")) {
    type = 0;
  } else if (is_keyword(keyword, "Minimize")) {
    type = 1;
  } else if (is_keyword(keyword, "Maximize")) {
    type = 2;
  } else if (is_keyword(keyword, "MinErr")) {
    type = 3;
  } else if (is_keyword(keyword, "ODESolve") || is_keyword(keyword, "PDESolve")) {
    return odeClose(*this, location, arguments, is_keyword(keyword, "PDESolve"));
  } else {
    throw PPError(keys::BAD_BLOCK_CLOSE);
  }
  if ((type == 0 || type == 3) && !insideSolveBlock()) throw PPError(keys::ONLY_IN_SOLVE);
  return solveCall(type, arguments);
}

void CProcessor::onOther() {
  kind_ = KIND_STANDARD;
  request_ = ceComputeRequest::mk(gc_, _Placeholder, nullptr, nullptr, nullptr, false);
}

void CProcessor::onParameters(Anyval* parameters) {
  if (is_kind(parameters, List)) parameters_ = static_cast<Cons*>(as<sList>(parameters)->_list);
}

void CProcessor::onSubscriptIndices(Anyval* lhs) { searchSubscripts(lhs); }

void CProcessor::searchSubscripts(const sAnyval* form) {
  Anyval* subscripted = nullptr;
  Cons* indices = nullptr;
  if (anyval_matches(form, "(-SUBSCRIPT %a (%...))", &subscripted, &indices)) {
    searchSubscripts(subscripted);
    for (const sCons* i = indices; i != nullptr; i = i->_tl) {
      if (is_kind(i->_hd, Id))
        subscriptIndices_ = Cons::mk(gc_, static_cast<Anyval*>(i->_hd), subscriptIndices_);
      else
        searchSubscripts(i->_hd);
    }
    return;
  }
  for (const sCons* c = first_cell(form); c != nullptr; c = c->_tl) searchSubscripts(c->_hd);
}

Cons* CProcessor::blockConstraints(Anyval* unknowns, Cons** relations) const {
  // Walking back collects the block's constraints last first; prepending restores the order.
  Cons* lambdas = nullptr;
  Cons* kinds = nullptr;
  for (PPNode* n = node_->previousNode(); n != nullptr; n = n->previousNode()) {
    const int32_t k = n->kind();
    if (k == KIND_GIVEN || k == KIND_FIND) break;
    if (k != KIND_CONSTRAINT) continue;
    auto* constraint = static_cast<PPNS_Constraint*>(n->state());
    Cons* own = constraint->lambdasFor(unknowns);
    const sCons* relation = constraint->relations()->_list;
    // This node's lambdas go in front of those of the nodes below it, in their own order.
    Cons* own_reversed = nullptr;
    Cons* relations_reversed = nullptr;
    for (const sCons* c = own; c != nullptr; c = c->_tl) {
      own_reversed = Cons::mk(gc_, static_cast<Anyval*>(c->_hd), own_reversed);
      relations_reversed = Cons::mk(
          gc_, relation != nullptr ? static_cast<Anyval*>(relation->_hd) : nullptr,
          relations_reversed);
      if (relation != nullptr) relation = relation->_tl;
    }
    for (const sCons* c = own_reversed; c != nullptr; c = c->_tl)
      lambdas = Cons::mk(gc_, static_cast<Anyval*>(c->_hd), lambdas);
    for (const sCons* c = relations_reversed; c != nullptr; c = c->_tl)
      kinds = Cons::mk(gc_, static_cast<Anyval*>(c->_hd), kinds);
  }
  if (relations != nullptr) *relations = kinds;
  return lambdas;
}
