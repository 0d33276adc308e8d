// The program model: symbol and instruction tables, modules and functions.
#include <gtest/gtest.h>

#include "flo2/module.h"
#include "flowvalues/value.h"

TEST(SymbolTable, StartsWithTheReservedEntryThatLookupsNeverAnswer) {
  CSymbolTable t;
  EXPECT_EQ(t.numSymbols(), 1);
  EXPECT_STREQ(t.getSymbolName(0), "_NULL");
  EXPECT_EQ(t.findSymbol("_NULL"), 0);
  EXPECT_EQ(t.addSymbol("_NULL", nullptr), 1);  // a second entry
  EXPECT_FALSE(t.isValidSymbolIndex(0));
  EXPECT_TRUE(t.isValidSymbolIndex(1));
  EXPECT_FALSE(t.isValidSymbolIndex(2));
}

TEST(SymbolTable, AddingAnExistingNameKeepsIndexAndValue) {
  CSymbolTable t;
  auto* v = new CRealScalar(3);
  const int i = t.addSymbol("x", v);
  EXPECT_EQ(t.addSymbol("x", new CRealScalar(4)), i);  // the new value is dropped by nobody
  EXPECT_EQ(t.getDataValue(i), v);
}

TEST(SymbolTable, LaterNamesWinAndRemovalRenumbers) {
  CSymbolTable t;
  t.addSymbol("a", nullptr);
  t.addSymbol("b", nullptr);
  t.addSymbol("c", nullptr);
  t.setSymbolName(3, "a");
  EXPECT_EQ(t.findSymbol("a"), 3);
  EXPECT_EQ(t.delSymbol("b"), 2);
  EXPECT_EQ(t.findSymbol("a"), 2);  // the later "a" moved down
  EXPECT_EQ(t.delSymbol("missing"), 0);
  EXPECT_EQ(t.getDataValue(99), nullptr);  // out of range reads nothing
  EXPECT_EQ(t.setDataValue(-1, nullptr), -1);
}

TEST(SymbolTable, SharedValuesAreReferenceCounted) {
  CSymbolTable t;
  auto* v = new CRealScalar(1);
  const int a = t.addSymbol("a", v);
  const int b = t.addSymbol("b", nullptr);
  t.setDataValue(b, v);
  EXPECT_EQ(v->referenceCount(), 2);
  t.setDataValue(a, v);  // the value it already holds
  EXPECT_EQ(v->referenceCount(), 2);
  t.setDataValue(a, nullptr);
  EXPECT_EQ(v->referenceCount(), 1);
}

TEST(Instructions, DefaultsOperandsAndRanges) {
  CInstruction in;
  EXPECT_EQ(in.getOpCode(), 0);
  EXPECT_EQ(in.getParam(0), -1);
  EXPECT_EQ(in.getParam(3), -1);
  CInstructionTable t;
  EXPECT_EQ(t.addInstruction(5, 1, 2), 0);
  t.modInstruction(0, 2, 7);
  t.modInstruction(0, 23);
  int p0, p1, p2;
  EXPECT_EQ(t.getInstruction(0, p0, p1, p2), 23);
  EXPECT_EQ(p0, 1);
  EXPECT_EQ(p1, 2);
  EXPECT_EQ(p2, 7);
  EXPECT_EQ(t.getInstruction(5, p0, p1, p2), 0);
  EXPECT_EQ(p0, -1);
  EXPECT_EQ(t.memSize(), 40);
}

TEST(Module, SlotsFunctionsAndSizes) {
  CModule m;
  EXPECT_EQ(m.getName(), "root");
  EXPECT_EQ(m.getNextSlot(), 1);
  for (int i = 1; i < CModule::maxTemp; ++i) m.setTmpSlot(i, i);
  EXPECT_EQ(m.getNextSlot(), 0);
  EXPECT_EQ(m.findTmpSlot(7), 7);
  EXPECT_EQ(m.findTmpSlot(9999), 0);
  m.clearAllTmpSlot();
  EXPECT_TRUE(m.isEmptySlot(3));

  auto* f = new CFunction("_f", &m);
  m.addFunction(f);
  auto* g = new CFunction("_f", &m);
  m.addFunction(g);
  EXPECT_EQ(m.findFunction("_f"), g);  // the later one
  EXPECT_EQ(f->getParent(), &m);
  EXPECT_EQ(m.getParent(), nullptr);
  CFunction stranger("_f", &m);
  EXPECT_EQ(m.removeFunction(&stranger), 0);
  EXPECT_EQ(m.numFunctions(), 2);
  EXPECT_EQ(m.removeFunction(g), 1);
  EXPECT_EQ(m.findFunction("_f"), f);

  CModule empty;
  EXPECT_EQ(empty.memSize(), 4 + 2148 + 12 * 1 + 5);  // "root" + "_NULL" (5 + 12)
  EXPECT_EQ(empty.setDataValuefromSymbol("nope", nullptr), -1);
}
