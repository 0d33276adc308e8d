// Constructors of the engine's bookkeeping records: frames, definitions, requests, globals.
#include <cstdint>

#include "record_alloc.h"
#include "values/views.h"

using values_detail::new_record;
using values_detail::new_value;

namespace {

// Process-wide numbering of globals in creation order.
int32_t global_id_counter = 0;

}  // namespace

void reset_global_id_counter() { global_id_counter = 0; }

aFrame* aFrame::mk(ItsAllocator* gc, sAnyval** locals, int size, aFrame* dynamic_link,
                   aFrame* static_link, int level, int dynamic_level) {
  return new_value<aFrame>(gc, &ItsAllocator::mkFrame,
                           {.type = Frm,
                            ._size = size,
                            ._level = level,
                            ._dyn_level = dynamic_level,
                            ._static_link = static_link,
                            ._dynamic_link = dynamic_link,
                            ._locals = locals});
}

aNewFrame* aNewFrame::mk(ItsAllocator* gc, Anyval* locals, int size, aNewFrame* dynamic_link,
                         aNewFrame* static_link) {
  return new_value<aNewFrame>(gc, &ItsAllocator::mkNewFrame,
                              {.type = tNewFrame,
                               ._size = size,
                               ._static_link = static_link,
                               ._dynamic_link = dynamic_link,
                               ._locals = locals});
}

XfnFrame* XfnFrame::mk(ItsAllocator* gc, sAnyval** base, XfnFrame* next) {
  return new_value<XfnFrame>(gc, &ItsAllocator::mkXfnFrame, {.base = base, .next = next});
}

Defn* Defn::mk(ItsAllocator* gc, Anyval* lhs, Anyval* source) {
  return new_value<Defn>(gc, &ItsAllocator::mkDefn,
                         {.type = tDefn, ._lhs = lhs, ._source_value = source});
}

ceComputeRequest* ceComputeRequest::mk(ItsAllocator* gc, int kind, Anyval* value, Defn* defn,
                                       Cons* cons, bool optimize) {
  sceComputeRequest* r = new_record(gc, &ItsAllocator::mkComputeRequest);
  r->type = ComputeRequest;
  r->_compute_request_type = kind;
  r->_should_optimize = optimize ? 1 : 0;
  switch (kind) {
    case _Placeholder:
      r->_cons = cons;
      break;
    case _Eval:
    case _unit_modify:
      r->_anyval = value;
      break;
    case _Define:
      r->_defn = defn;
      break;
    default:
      break;
  }
  return static_cast<ceComputeRequest*>(r);
}

ceComputeRequest* ceComputeRequest::mk(ItsAllocator* gc, Defn* defn, bool optimize) {
  return mk(gc, _Define, nullptr, defn, nullptr, optimize);
}

ceComputeRequest* ceComputeRequest::mk(ItsAllocator* gc, Cons* cons) {
  return mk(gc, _Placeholder, nullptr, nullptr, cons, false);
}

Global* Global::mk(ItsAllocator* gc) {
  sGlobal* g = new_record(gc, &ItsAllocator::mkGlobal);
  *g = sGlobal{};
  g->type = tGlobal;
  g->_id_no = -1;
  g->_type = GLOBAL_PLACEHOLDER;
  g->_flags = 0x2F;
  return static_cast<Global*>(g);
}

Global* Global::mk(ItsAllocator* gc, Anyval* source) {
  Global* g = mk(gc);
  g->_type = GLOBAL_EVAL;
  g->_source_value = source;
  return g;
}

Global* Global::mk(ItsAllocator* gc, Global* source) {
  sGlobal* g = new_record(gc, &ItsAllocator::mkGlobal);
  *g = *source;
  return static_cast<Global*>(g);
}

void Global::set_id_no(GlobalList*, GlobalList*) { _id_no = ++global_id_counter; }

GlobalList* GlobalList::mk(ItsAllocator* gc, GlobalList* prev, Global* global,
                           GlobalList* next) {
  sGlobalList* cell = new_record(gc, &ItsAllocator::mkGlobalList);
  cell->type = GlobList;
  cell->_prev = prev;
  cell->_next = next;
  cell->_global = global;
  if (prev != nullptr) prev->_next = cell;
  if (next != nullptr) next->_prev = cell;
  GlobalList* result = static_cast<GlobalList*>(cell);
  if (global != nullptr) global->set_id_no(prev, next);
  return result;
}

GlobalsDEQ* GlobalsDEQ::mk(ItsAllocator* gc) {
  return new_value<GlobalsDEQ>(gc, &ItsAllocator::mkGlobalsDEQ, {});
}

void GlobalsDEQ::del(ItsAllocator* gc, GlobalsDEQ* deq) {
  gc->gcFree(reinterpret_cast<unsigned char*>(static_cast<sGlobalsDEQ*>(deq)));
}
