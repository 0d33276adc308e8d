// Constructors of frames, definitions, compute requests, globals and identifiers.
#include <gtest/gtest.h>

#include "testsupport/test_allocator.h"
#include "values/constants.h"
#include "values/views.h"

namespace {

class EngineRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_global_id_counter(); }
  void TearDown() override { reset_global_id_counter(); }

  ts::testing::TestAllocator gc;
  Anyval* a = reinterpret_cast<Anyval*>(sComplexOne);
  Anyval* b = reinterpret_cast<Anyval*>(sComplexTwo);
};

TEST_F(EngineRecordsTest, Frames) {
  sAnyval* slots[2] = {};
  aFrame* outer = aFrame::mk(&gc, slots, 2, nullptr, nullptr, 0, 0);
  aFrame* f = aFrame::mk(&gc, slots, 2, outer, outer, 1, 3);
  EXPECT_EQ(f->type, Frm);
  EXPECT_EQ(f->_locals, slots);
  EXPECT_EQ(f->_size, 2);
  EXPECT_EQ(f->_dynamic_link, outer);
  EXPECT_EQ(f->_static_link, outer);
  EXPECT_EQ(f->_level, 1);
  EXPECT_EQ(f->_dyn_level, 3);

  aNewFrame* n0 = aNewFrame::mk(&gc, nullptr, 0, nullptr, nullptr);
  Anyval* vec = reinterpret_cast<Anyval*>(aAnyvalVec::mk(&gc, 4));
  aNewFrame* n = aNewFrame::mk(&gc, vec, 4, n0, nullptr);
  EXPECT_EQ(n->type, tNewFrame);
  EXPECT_EQ(n->_locals, vec);
  EXPECT_EQ(n->_size, 4);
  EXPECT_EQ(n->_dynamic_link, n0);
  EXPECT_EQ(n->_static_link, nullptr);
  EXPECT_EQ(n->_level, 0);
  EXPECT_EQ(n->_dyn_level, 0);

  XfnFrame* x0 = XfnFrame::mk(&gc, nullptr, nullptr);
  XfnFrame* x = XfnFrame::mk(&gc, slots, x0);
  EXPECT_EQ(x->base, slots);
  EXPECT_EQ(x->next, x0);
  for (uint32_t bit : x->bits) EXPECT_EQ(bit, 0u);
}

TEST_F(EngineRecordsTest, DefinitionsAndRequests) {
  Defn* d = Defn::mk(&gc, a, b);
  EXPECT_EQ(d->type, tDefn);
  EXPECT_EQ(d->_lhs, a);
  EXPECT_EQ(d->_source_value, b);
  EXPECT_EQ(d->_computed_value, nullptr);
  EXPECT_EQ(d->_computed_symbolic_value, nullptr);
  EXPECT_EQ(d->_compiled_value, nullptr);

  Cons* cells = Cons::mk(&gc, a, nullptr);
  ceComputeRequest* place = ceComputeRequest::mk(&gc, _Placeholder, a, d, cells, true);
  EXPECT_EQ(place->type, ComputeRequest);
  EXPECT_EQ(place->_compute_request_type, _Placeholder);
  EXPECT_EQ(place->_should_optimize, 1);
  EXPECT_EQ(place->_cons, cells);
  EXPECT_EQ(ceComputeRequest::mk(&gc, _Eval, a, d, cells, false)->_anyval, a);
  EXPECT_EQ(ceComputeRequest::mk(&gc, _unit_modify, b, d, cells, false)->_unit_value, b);
  EXPECT_EQ(ceComputeRequest::mk(&gc, _Define, a, d, cells, false)->_defn, d);
  EXPECT_EQ(ceComputeRequest::mk(&gc, 9, a, d, cells, false)->_anyval, nullptr);

  ceComputeRequest* define = ceComputeRequest::mk(&gc, d, true);
  EXPECT_EQ(define->_compute_request_type, _Define);
  EXPECT_EQ(define->_defn, d);
  EXPECT_EQ(define->_should_optimize, 1);
  ceComputeRequest* holder = ceComputeRequest::mk(&gc, cells);
  EXPECT_EQ(holder->_compute_request_type, _Placeholder);
  EXPECT_EQ(holder->_cons, cells);
  EXPECT_EQ(holder->_should_optimize, 0);
}

TEST_F(EngineRecordsTest, Globals) {
  Global* g = Global::mk(&gc);
  EXPECT_EQ(g->type, tGlobal);
  EXPECT_EQ(g->_id_no, -1);
  EXPECT_EQ(g->_type, GLOBAL_PLACEHOLDER);
  EXPECT_EQ(g->_flags, 0x2F);
  EXPECT_EQ(g->_source_value, nullptr);
  EXPECT_EQ(g->_dependencies, nullptr);
  EXPECT_EQ(g->_defined_variables, nullptr);

  Global* e = Global::mk(&gc, a);
  EXPECT_EQ(e->_type, GLOBAL_EVAL);
  EXPECT_EQ(e->_source_value, a);
  EXPECT_EQ(e->_flags, 0x2F);
  EXPECT_EQ(e->_id_no, -1);

  e->_id_no = 12;
  e->m_stupid_err_value = 2.5;
  e->_computed_value = b;
  Global* copy = Global::mk(&gc, e);
  EXPECT_NE(copy, e);
  EXPECT_EQ(copy->_id_no, 12);
  EXPECT_EQ(copy->m_stupid_err_value, 2.5);
  EXPECT_EQ(copy->_computed_value, b);
  EXPECT_EQ(copy->_source_value, a);
}

TEST_F(EngineRecordsTest, GlobalListLinksBothWaysAndNumbers) {
  Global* g1 = Global::mk(&gc);
  Global* g2 = Global::mk(&gc);
  Global* g3 = Global::mk(&gc);
  GlobalList* first = GlobalList::mk(&gc, nullptr, g1, nullptr);
  GlobalList* last = GlobalList::mk(&gc, first, g2, nullptr);
  EXPECT_EQ(g1->_id_no, 1);
  EXPECT_EQ(g2->_id_no, 2);
  EXPECT_EQ(first->_next, last);
  EXPECT_EQ(last->_prev, first);

  GlobalList* middle = GlobalList::mk(&gc, first, g3, last);
  EXPECT_EQ(middle->type, GlobList);
  EXPECT_EQ(middle->_global, g3);
  EXPECT_EQ(g3->_id_no, 3);
  EXPECT_EQ(first->_prev, nullptr);
  EXPECT_EQ(first->_next, middle);
  EXPECT_EQ(middle->_prev, first);
  EXPECT_EQ(middle->_next, last);
  EXPECT_EQ(last->_prev, middle);
  EXPECT_EQ(last->_next, nullptr);

  EXPECT_EQ(GlobalList::mk(&gc, nullptr, nullptr, nullptr)->_global, nullptr);  // no id to give

  reset_global_id_counter();
  Global* again = Global::mk(&gc);
  again->set_id_no(nullptr, nullptr);
  EXPECT_EQ(again->_id_no, 1);
}

TEST_F(EngineRecordsTest, GlobalsDEQ) {
  GlobalsDEQ* deq = GlobalsDEQ::mk(&gc);
  EXPECT_EQ(deq->_first, nullptr);
  EXPECT_EQ(deq->_last, nullptr);
  GlobalsDEQ::del(&gc, deq);
  ASSERT_EQ(gc.freed.size(), 1u);
  EXPECT_EQ(gc.freed[0], static_cast<void*>(deq));
}

TEST_F(EngineRecordsTest, IdentifierOverloads) {
  aString* name = aString::mk(&gc, "x");
  GlobalList* cell = GlobalList::mk(&gc, nullptr, nullptr, nullptr);
  Defn* d = Defn::mk(&gc, a, b);
  Defn* sd = Defn::mk(&gc, b, a);
  const sLocalDef slot{3, 1};

  struct Case {
    const char* what;
    aIdentifier* id;
    int32_t idtype;
    int error;
    GlobalList* global;
    Defn* defn;
    Defn* symbolic;
  };
  const Case cases[] = {
      {"name", aIdentifier::mk(&gc, name), IDTYPE_UNBOUND, 0, nullptr, nullptr, nullptr},
      {"error", aIdentifier::mk(&gc, name, 4), IDTYPE_UNBOUND, 4, nullptr, nullptr, nullptr},
      {"global", aIdentifier::mk(&gc, name, cell, d, 5), IDTYPE_GLOBAL, 5, cell, d, nullptr},
      {"global+sd", aIdentifier::mk(&gc, name, cell, d, sd, 6), IDTYPE_GLOBAL, 6, cell, d, sd},
      {"no defn", aIdentifier::mk(&gc, name, cell, nullptr, sd, 7), IDTYPE_UNBOUND, 7, nullptr,
       nullptr, sd},
      {"slot", aIdentifier::mk(&gc, name, slot), IDTYPE_LOCAL, 0, nullptr, nullptr, nullptr},
      {"slot+error", aIdentifier::mk(&gc, name, slot, 8), IDTYPE_LOCAL, 8, nullptr, nullptr,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.id->type, Id);
    EXPECT_EQ(c.id->_name, name);
    EXPECT_EQ(c.id->_idtype, c.idtype);
    EXPECT_EQ(c.id->_error, c.error);
    EXPECT_EQ(c.id->_defn, c.defn);
    EXPECT_EQ(c.id->_symbolic_defn, c.symbolic);
    if (c.idtype == IDTYPE_LOCAL) {
      EXPECT_EQ(c.id->_local.frame_offset, 3);
      EXPECT_EQ(c.id->_local.chain_offset, 1);
    } else {
      EXPECT_EQ(c.id->_global, c.global);
    }
  }
}

TEST_F(EngineRecordsTest, IdentifierTextOverloadsMakeTheirName) {
  GlobalList* cell = GlobalList::mk(&gc, nullptr, nullptr, nullptr);
  Defn* d = Defn::mk(&gc, a, b);
  const sLocalDef slot{2, 0};
  aIdentifier* ids[] = {
      aIdentifier::mk(&gc, "abc"),           aIdentifier::mk(&gc, "abc", 1),
      aIdentifier::mk(&gc, "abc", cell, d, 1), aIdentifier::mk(&gc, "abc", cell, d, d, 1),
      aIdentifier::mk(&gc, "abc", slot),     aIdentifier::mk(&gc, "abc", slot, 1),
  };
  const int32_t idtypes[] = {IDTYPE_UNBOUND, IDTYPE_UNBOUND, IDTYPE_GLOBAL,
                             IDTYPE_GLOBAL,  IDTYPE_LOCAL,   IDTYPE_LOCAL};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    ASSERT_NE(ids[k]->_name, nullptr);
    EXPECT_EQ(ids[k]->_name->type, Str);
    EXPECT_STREQ(ids[k]->name(), "abc");
    EXPECT_EQ(ids[k]->_name->data.len, 4);
    EXPECT_EQ(ids[k]->_idtype, idtypes[k]);
  }
  EXPECT_NE(ids[0]->_name, ids[1]->_name);  // a new string each time
}

}  // namespace
