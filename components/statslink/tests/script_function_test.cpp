// The script function's texts and bookkeeping, without the program: names and the recorded
// suffixes, static variables, the definition and parse-test texts, output rotation while
// downstream holds unread data, and the saved properties.
#include "script_function.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

#include "data_var.h"
#include "testsupport/scoped_home.h"

namespace {

using namespace statslink;

class ScriptFunctionTexts : public ::testing::Test {
 protected:
  ts::testing::ScopedHome home{TS_BUILD_HOME};
};

TEST_F(ScriptFunctionTexts, NamesRecordEverySuffixOnce) {
  CQmintScriptFunction a, b;
  const std::string prefix = "tsx" + std::to_string(::getpid()) + ".";
  EXPECT_EQ(a.name().rfind(prefix, 0), 0u) << a.name();
  EXPECT_NE(a.name(), b.name());
  EXPECT_EQ(a.GetFullName(".run"), a.name() + ".run");
  EXPECT_EQ(a.GetIndexedName(".in", 3), a.name() + ".in3");
  EXPECT_EQ(a.GetJoinedName(".static.", "s"), a.name() + ".static.s");
  a.GetFullName(".run");
  EXPECT_EQ(a.created_suffixes(), "\".run\",\".in3\",\".static.s\"");
}

TEST_F(ScriptFunctionTexts, StaticVariableTokens) {
  struct Case {
    const char* text;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"a, b.c  9x", {"a", "b.c", "9x"}},
      {"   ", {}},
      {"", {}},
      {"_x;y-z", {"x", "y", "z"}},
  };
  for (const Case& c : cases) {
    CQmintScriptFunction f;
    f.SetStaticVars(c.text);
    EXPECT_EQ(f.static_tokens(), c.tokens) << c.text;
  }
}

TEST_F(ScriptFunctionTexts, SettersMarkDirtyOnlyOnChangeAndRefuseOutOfRange) {
  CQmintScriptFunction f;
  f.BuildDefinition();
  // A fresh function must be defined.
  EXPECT_TRUE(f.IsDirty());
  f.SetNumInputs(9);
  f.SetNumOutputs(-1);
  EXPECT_EQ(f.GetNumInputs(), 0);
  EXPECT_EQ(f.GetNumOutputs(), 0);
  EXPECT_EQ(f.GetInputName(8), "badvarname");
  EXPECT_EQ(f.GetOutputName(-1), "badvarname");
  f.SetInputName(8, "x");
  EXPECT_EQ(f.GetInputName(7), "in7");
}

TEST_F(ScriptFunctionTexts, DefinitionWithoutPortsClosesItsLists) {
  CQmintScriptFunction f;
  const std::string d = f.BuildDefinition();
  EXPECT_NE(d.find(f.name() + ".run <- function(first.call=F,tsx.outvar.names=c(),tsx.capture=F) {"),
            std::string::npos)
      << d;
  EXPECT_NE(d.find("input.var.names <- c()\n"), std::string::npos);
  EXPECT_NE(d.find("output.var.names <- c()\n"), std::string::npos);
}

TEST_F(ScriptFunctionTexts, DefinitionBindsInputsOutputsAndStatics) {
  CQmintScriptFunction f;
  f.SetNumInputs(2);
  f.SetNumOutputs(1);
  f.SetInputName(0, "x");
  f.SetOutputName(0, "y");
  f.SetStaticVars("count");
  f.SetExtraArgs(",tsx.extra=F");
  f.SetScriptText("y <- x + count");
  const std::string n = f.name();
  const std::string d = f.BuildDefinition();
  for (const std::string& piece : std::vector<std::string>{
           "tsx.outvar.names=c(\"" + n + ".out0\"),tsx.capture=F,tsx.extra=F) {",
           std::string("input.var.names <- c(\"x\",\"in1\")\n"),
           std::string("output.var.names <- c(\"y\")\n"),
           "count <- get(\"" + n + ".static.count\",envir=globalenv())\n",
           "x <- get(\"" + n + ".in0\",envir=globalenv())\n",
           "in1 <- get(\"" + n + ".in1\",envir=globalenv())\n",
           "assign(tsx.outvar.names[1], y, envir=globalenv())\n",
           "assign(\"" + n + ".static.count\", count, envir=globalenv())\n",
           n + ".static.count <- matrix(0.0)\n" + n + ".in0 <- matrix(0.0)\n" + n +
               ".in1 <- matrix(0.0)\n",
           std::string("paste(\"Error\", conditionMessage(tsx.e), sep=\" : \")"),
       })
    EXPECT_NE(d.find(piece), std::string::npos) << piece << "\n---\n" << d;
}

TEST_F(ScriptFunctionTexts, ParseTestEscapesQuotesAndBackslashes) {
  CQmintScriptFunction f;
  const std::string t = f.BuildParseTest("cat(\"a\\n\")");
  EXPECT_NE(t.find("parse(text=\"cat(\\\"a\\\\n\\\")\""), std::string::npos) << t;
}

TEST_F(ScriptFunctionTexts, OutputsRotateWhileDownstreamHoldsUnreadData) {
  CQmintScriptFunction f;
  const std::string n = f.name();
  EXPECT_EQ(f.ChooseOutputVariable(0), n + ".out0");
  // Not in use: the same name again.
  EXPECT_EQ(f.ChooseOutputVariable(0), n + ".out0");
  std::vector<CLWDataValue> held(60);
  ASSERT_TRUE(f.variable(n + ".out0")->MakeValue(held[0]));
  EXPECT_EQ(f.ChooseOutputVariable(0), n + ".out0.1");
  ASSERT_TRUE(f.variable(n + ".out0.1")->MakeValue(held[1]));
  EXPECT_EQ(f.ChooseOutputVariable(0), n + ".out0.2");
  // Reading is not needed to free a name: releasing the data value is.
  held[0].Destroy();
  EXPECT_EQ(f.ChooseOutputVariable(0), n + ".out0");
  ASSERT_TRUE(f.variable(n + ".out0")->MakeValue(held[0]));
  for (int j = 2; j <= 50; ++j) {
    const std::string name = f.ChooseOutputVariable(0);
    ASSERT_EQ(name, n + ".out0." + std::to_string(j));
    ASSERT_TRUE(f.variable(name)->MakeValue(held[static_cast<size_t>(j)]));
  }
  // Every name up to the second index 50 in use: 51 is taken whether in use or not.
  const std::string last = f.ChooseOutputVariable(0);
  EXPECT_EQ(last, n + ".out0.51");
  ASSERT_TRUE(f.variable(last)->MakeValue(held[51]));
  EXPECT_EQ(f.ChooseOutputVariable(0), last);
}

TEST_F(ScriptFunctionTexts, DataObjectsNameTheirVariableAndOutliveIt) {
  CLWDataValue value;
  std::string name;
  {
    CQmintScriptFunction f;
    const std::string var = f.ChooseOutputVariable(1);
    ASSERT_TRUE(f.variable(var)->MakeValue(value));
    ASSERT_TRUE(GetQmintVarName(value, name));
    EXPECT_EQ(name, var);
    // A clone is a second unfetched object on the same variable.
    ts::ComPtr<ILWDataType> copy;
    ASSERT_EQ(value.Get()->Clone(&copy), S_OK);
    CLWDataValue second;
    second.Attach(copy.Get());
    std::string other;
    ASSERT_TRUE(GetQmintVarName(second, other));
    EXPECT_EQ(other, var);
    ts::ComPtr<IQmintVar> q;
    ASSERT_EQ(copy->QueryInterface(IQmintVar::iid, reinterpret_cast<void**>(&q)), S_OK);
    int32_t loaded = 7;
    q->IsLoaded(&loaded);
    EXPECT_EQ(loaded, 0);
    // The data cannot be reshaped through it.
    ts::ComPtr<ILW2DData> shape;
    ASSERT_EQ(copy->QueryInterface(ILW2DData::iid, reinterpret_cast<void**>(&shape)), S_OK);
    EXPECT_EQ(shape->Create(2, 2), E_OUTOFMEMORY);
    EXPECT_EQ(shape->CreateNew(nullptr), E_POINTER);
  }
  // The function is gone: the object still answers, without a name and without data.
  name = "kept";
  EXPECT_FALSE(GetQmintVarName(value, name));
  EXPECT_EQ(name, "kept");
  int32_t type = 0;
  EXPECT_EQ(value.Get()->GetType(&type), E_FAIL);
  CLWDataValue plain;
  EXPECT_FALSE(GetQmintVarName(plain, name));
}

TEST(ScriptFunctionProperties, FindPropertyValue) {
  const std::string text = "\nin0: x\nm_szExtraArgs: ,a=1\r\nempty: \nlast: end";
  EXPECT_EQ(FindPropertyValue(text, "in0", "d"), "x");
  EXPECT_EQ(FindPropertyValue(text, "m_szExtraArgs", "d"), ",a=1");
  EXPECT_EQ(FindPropertyValue(text, "empty", "d"), "");
  EXPECT_EQ(FindPropertyValue(text, "last", "d"), "end");
  EXPECT_EQ(FindPropertyValue(text, "in1", "in1"), "in1");
  EXPECT_EQ(FindPropertyValue(text, "n0", "d"), "d");  // keys start a line
}

TEST_F(ScriptFunctionTexts, SavedPropertiesComeBack) {
  CQmintScriptFunction f;
  f.SetScriptText("y <- 2 * x");
  f.SetResultText("[1] 4");
  f.SetInputName(0, "x");
  f.SetOutputName(7, "last");
  f.SetStaticVars("a b");
  f.SetExtraArgs(",k=2");
  CPropExchange save(false);
  f.Serialize(save);
  CPropExchange load(true);
  ASSERT_TRUE(CPropExchange::Load(save.Save(), load));
  CQmintScriptFunction g;
  g.Serialize(load);
  EXPECT_EQ(g.GetScriptText(), "y <- 2 * x");
  EXPECT_EQ(g.GetResultText(), "[1] 4");
  EXPECT_EQ(g.GetInputName(0), "x");
  EXPECT_EQ(g.GetInputName(3), "in3");
  EXPECT_EQ(g.GetOutputName(7), "last");
  EXPECT_EQ(g.GetStaticVars(), "a b");
  EXPECT_EQ(g.GetExtraArgs(), ",k=2");
  EXPECT_TRUE(g.IsDirty());
}

}  // namespace
