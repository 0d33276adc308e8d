// The request loop: one walk of a request classifies it into the node's new state.
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>

#include "node_state.h"
#include "pp_error.h"
#include "pp_list.h"
#include "processor.h"
#include "request_walker.h"
#include "valuehelpers/value_kinds.h"
#include "values/message_keys.h"
#include "valuetemplates/pattern_matcher.h"
#include "valuetemplates/template_reader.h"

namespace {

// True when v is (HEAD x y) with x and y not null, as the pattern "(HEAD %a %a)" matches.
bool binary_call(const sAnyval* v, const char* head, Anyval** x, Anyval** y) {
  if (!is_kind(v, List)) return false;
  const sCons* c = as<sList>(v)->_list;
  if (c == nullptr) return false;
  const char* name = is_kind(c->_hd, Id)    ? identifier_name(c->_hd)
                     : is_kind(c->_hd, Str) ? as<sString>(c->_hd)->data.val
                                            : nullptr;
  if (name == nullptr || std::strcmp(name, head) != 0) return false;
  const sCons* first = c->_tl;
  const sCons* second = first != nullptr ? first->_tl : nullptr;
  if (second == nullptr || second->_tl != nullptr || first->_hd == nullptr ||
      second->_hd == nullptr)
    return false;
  *x = static_cast<Anyval*>(first->_hd);
  *y = static_cast<Anyval*>(second->_hd);
  return true;
}

// (-plus A (-EQUALS C D)) as an evaluation becomes (-EQUALS (-plus A C) D): the worksheet
// parses "a + c = d" with the equals sign inside the sum.
sceComputeRequest* rewrite_split_equation(ItsAllocator* gc, sceComputeRequest* request) {
  if (request == nullptr || request->_compute_request_type != _Eval) return request;
  Anyval* a = nullptr;
  Anyval* equation = nullptr;
  Anyval* c = nullptr;
  Anyval* d = nullptr;
  if (!binary_call(request->_anyval, "-plus", &a, &equation) ||
      !binary_call(equation, "-EQUALS", &c, &d))
    return request;
  return ceComputeRequest::mk(gc, _Eval, anyval_format(gc, "(-EQUALS (-plus %a %a) %a)", a, c, d),
                              nullptr, nullptr, false);
}

}  // namespace

PPNodeState* makeState(int32_t kind, PPNode* node, sceComputeRequest* request,
                       sceComputeRequest* solveRequest) {
  switch (kind) {
    case KIND_STANDARD: return new PPNS_Standard(node, request);
    case KIND_GLOBAL: return new PPNS_Global(node, request);
    case KIND_GIVEN: return new PPNS_Given(node, request);
    case KIND_CONSTRAINT: return new PPNS_Constraint(node, request);
    case KIND_FIND: return new PPNS_Find(node, request, solveRequest);
    default: return nullptr;
  }
}

PPNodeState* classifyRequest(PPNode* node, sceComputeRequest* request) {
  // A placeholder walks to nothing: an ordinary request of itself.
  if (request != nullptr && request->_compute_request_type == _Placeholder)
    return new PPNS_Standard(node, request);
  // Nothing thrown while a request is walked leaves the front end: rule violations carry their
  // message keys, other failures their texts, into the node's error state.
  const char* failure = nullptr;
  std::string text;
  try {
    ItsAllocator* gc = node->list()->allocator();
    request = rewrite_split_equation(gc, request);
    CProcessor processor(node, request);
    CRequestWalker walker;
    {
      block_alloc arena(4096);
      walker.request(buildRequestTree(arena, request, node->list()->legacy()), processor);
    }
    PPNodeState* state = makeState(processor.kind(), node, processor.request(),
                                   processor.solveRequest());
    if (state != nullptr) return state;
    failure = keys::UNKNOWN_ERROR;
  } catch (const PPError& e) {
    text = e.message();
  } catch (const std::bad_alloc&) {
    failure = keys::OUT_OF_MEMORY;
    node->list()->noteResult(E_OUTOFMEMORY);
  } catch (const std::exception& e) {
    text = e.what();
  } catch (const char* key) {
    text = key != nullptr ? key : keys::UNKNOWN_ERROR;
  } catch (...) {
    failure = keys::UNKNOWN_ERROR;
  }
  return new PPNS_Error(node, failure != nullptr ? failure : text.c_str());
}
