// Printing of engine records: value vectors and their nesting level, global lists, globals,
// opcodes and byte-code instructions.
#include "print_test_support.h"

namespace {

using namespace print_test;

class PrintEngineTest : public PrintTest {
 protected:
  aAnyvalVec* vec(std::initializer_list<Anyval*> slots) {
    aAnyvalVec* v = aAnyvalVec::mk(&gc, static_cast<int>(slots.size()));
    int i = 0;
    for (Anyval* slot : slots) v->slots()[i++] = slot;
    return v;
  }
  void SetUp() override {
    PrintTest::SetUp();
    reset_global_id_counter();
  }
  Global* global(int type, Anyval* source) {
    Global* g = Global::mk(&gc, source);
    g->_type = type;
    return g;
  }
};

TEST_F(PrintEngineTest, ValueVectorsTakeTheNestingLevel) {
  EXPECT_EQ(printed(vec({num(1), nullptr}), 0), "\n  (AnyvalVec\n    1\n    NULL\n  )");
  EXPECT_EQ(printed(vec({num(1)}), 2), "\n    (AnyvalVec\n      1\n    )");
  EXPECT_EQ(printed(vec({}), -1), "\n  (AnyvalVec\n  )");
  // Inside a list the element is printed with -1: the module level decides the depth.
  EXPECT_EQ(printed(vec({list({any(vec({num(5)}))})}), 0),
            "\n  (AnyvalVec\n    (\n      (AnyvalVec\n        5\n      ) )\n  )");
  EXPECT_EQ(values_print::anyval_vec_level(), 0);
}

TEST_F(PrintEngineTest, ValueVectorFirstSlotSmallInteger) {
  EXPECT_EQ(printed(vec({nullptr, num(1)}), 0), "\n  (AnyvalVec\n    ##\n    1\n  )");
  EXPECT_EQ(printed(vec({small(7), nullptr}), 0), "\n  (AnyvalVec  L:7\n    NULL\n  )");
  EXPECT_EQ(printed(vec({num(1), small(7)}), 0), "\n  (AnyvalVec\n    1  L:7\n  )");
}

TEST_F(PrintEngineTest, NestingLevelRestoredAfterFailureAndReset) {
  EXPECT_EQ(printed(vec({list({any(vec({broken()}))})}), 0),
            "\n  (AnyvalVec\n    (\n      (AnyvalVec\n        \n        (-error" + INTERNAL_ERROR);
  EXPECT_EQ(values_print::anyval_vec_level(), 0);
  EXPECT_EQ(printed(list({any(vec({}))}), -1), "(\n  (AnyvalVec\n  ) )");
  reset_print_nesting_level();
  EXPECT_EQ(values_print::anyval_vec_level(), 0);
}

TEST_F(PrintEngineTest, GlobalListChain) {
  GlobalList* first = GlobalList::mk(&gc, nullptr, global(GLOBAL_EVAL, num(1)), nullptr);
  GlobalList::mk(&gc, first, global(GLOBAL_EVAL, nullptr), nullptr);
  const std::string expected =
      " GlobalList (id =  1 , source_value =  1  ), next:\n"
      " GlobalList (id =  2 , source_value =  ##  ), next:\n"
      " NULL";
  EXPECT_EQ(printed(first, 3), expected);
}

TEST_F(PrintEngineTest, Globals) {
  struct Case {
    int type;
    int k;
    const char* expected;
  };
  const Case cases[] = {
      {GLOBAL_DEFINE, 0, " (Global <define>  1 )"},
      {GLOBAL_PLACEHOLDER, 0, " (Global  <placeholder>  1 )"},
      {GLOBAL_EVAL, 0, " 1 )"},
      {GLOBAL_DEFINE, 1, "\n  (Global <define> \n  1\n  )"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    global(c.type, num(1))->printf(out, c.k);
    EXPECT_EQ(out.str(), c.expected);
  }
}

TEST_F(PrintEngineTest, GlobalsQueue) {
  GlobalsDEQ* deq = GlobalsDEQ::mk(&gc);
  std::ostringstream empty;
  deq->printf(empty, 0);
  EXPECT_EQ(empty.str(), " (GlobalsDEQ  NULL )");

  deq->_first = GlobalList::mk(&gc, nullptr, global(GLOBAL_DEFINE, num(1)), nullptr);
  deq->_last = GlobalList::mk(&gc, static_cast<GlobalList*>(deq->_first),
                              global(GLOBAL_EVAL, num(2)), nullptr);
  std::ostringstream out;
  deq->printf(out, 0);
  EXPECT_EQ(out.str(),
            " (GlobalsDEQ "
            " (Global <define>  1 )\n"
            " 2 )\n"
            " GlobalList (id =  1 , source_value =  1  ), next:\n"
            " GlobalList (id =  2 , source_value =  2  ), next:\n"
            " NULL )");
}

TEST_F(PrintEngineTest, OpCodeParametersAndUnprintableOne) {
  sOpCode* op = nullptr;
  gc.mkOpCode(&op);
  op->type = OpCode;
  op->func = 3;
  op->subtype = 1;
  Anyval* bad = broken();
  op->Params[0] = id("a");
  op->Params[1] = nullptr;
  op->Params[2] = bad;
  op->Params[3] = num(1);
  const std::string address = std::to_string(reinterpret_cast<uintptr_t>(bad));
  EXPECT_EQ(printed(op, 0), " {OP  3 1 a " + address + " 1 } ");
  EXPECT_EQ(printed(op, 1), "\n  {OP  3 1\n    a " + address + "\n    1\n  } ");
}

TEST_F(PrintEngineTest, ByteCodeMnemonicsAndOperands) {
  sByteCode code{};
  code.type = tByteCode;
  struct Case {
    int32_t opcode;
    const char* expected;
  };
  const Case cases[] = {
      {0, " {  CALL\\0     } "},  {11, " {  ANYVAL\\VEC  } "}, {27, " {  PLUS        } "},
      {33, " {  FINAL ITER  } "}, {46, " {  NOOP  } "},        {47, " {  OP_ 47  } "},
      {1000, " {  OP_ 1000  } "}, {-1, " {  OP_ -1  } "},
  };
  for (const Case& c : cases) {
    code.opcode = c.opcode;
    EXPECT_EQ(printed(&code, 0), c.expected);
  }
  code.opcode = 27;
  code.operands[0] = id("x");
  code.operands[1] = id("y");
  code.operands[2] = id("z");
  code.operands[3] = id("t");
  EXPECT_EQ(printed(&code, 0), " {  PLUS       t  <-  z x y  } ");
  code.operands[3] = nullptr;
  code.operands[0] = nullptr;
  EXPECT_EQ(printed(&code, 2), "\n    {  PLUS       z y  } ");
}

}  // namespace
