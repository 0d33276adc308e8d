// Scripts over an automation object through the bridge: members, values both ways, errors.
#include <gtest/gtest.h>

#include <QJSEngine>
#include <QJSValue>

#include "scriptbridge/dispatch_bridge.h"
#include "desktop/test_app.h"
#include "platform/safearray.h"
#include "test_dispatch_object.h"

namespace {

using desk::testing::TestDispatch;

// The script engine needs the application object before it is made.
struct ApplicationFirst {
  ApplicationFirst() { desk::test_app(); }
};

class Bridge : public ::testing::Test {
 protected:
  ApplicationFirst application_first;
  void SetUp() override {
    root = ts::make_com<TestDispatch>();
    for (const char* n : {"first", "second"}) {
      ts::ComPtr<TestDispatch> child = ts::make_com<TestDispatch>();
      child->name = n;
      root->children.push_back(child);
    }
    engine.globalObject().setProperty(QStringLiteral("app"), bridge.wrap(root.Get()));
  }
  // The script's value as text ("Error: ..." for an exception).
  QString eval(const char* code) { return engine.evaluate(QString::fromUtf8(code)).toString(); }

  QJSEngine engine;
  tsbridge::DispatchBridge bridge{engine};
  ts::ComPtr<TestDispatch> root;
};

TEST_F(Bridge, PropertiesMethodsAndObjects) {
  EXPECT_EQ(eval("app.Name"), "root");
  EXPECT_EQ(eval("app.Count"), "2");
  EXPECT_EQ(eval("app.Add(2, 3.5)"), "5.5");
  EXPECT_EQ(eval("app.Item(1).Name"), "second");
  // The same object comes back as the same script object.
  EXPECT_EQ(eval("app.Item(0) === app.Item(0)"), "true");
  EXPECT_EQ(eval("app.name"), "root");  // member names ignore letter case
  EXPECT_EQ(eval("typeof app.NoSuchMember"), "undefined");
  // A method is called only when the script calls it, not when it is looked at.
  EXPECT_EQ(eval("typeof app.Recalculate"), "function");
  EXPECT_EQ(root->recalculations, 0);
  eval("app.Recalculate(); app.Recalculate()");
  EXPECT_EQ(root->recalculations, 2);

  eval("app.Item(0).Name = 'renamed'");
  EXPECT_EQ(root->children[0]->name, "renamed");
  // An object passed back as an argument arrives as itself.
  EXPECT_EQ(eval("app.Sum([1, 2, 3.5])"), "6.5");
}

TEST_F(Bridge, ArraysBothWays) {
  EXPECT_EQ(eval("JSON.stringify(app.Matrix)"), "[[1,2,3],[4,5,6]]");
  EXPECT_EQ(eval("app.Sum([[1, 2], [3, 4]])"), "10");  // a matrix goes as two dimensions
  EXPECT_EQ(eval("app.Sum([])"), "0");

  ts::Variant v;
  QString problem;
  ASSERT_TRUE(bridge.from_script(engine.evaluate(QStringLiteral("[[1, 'a'], [true, null]]")), v, problem));
  ASSERT_EQ(v.vt, VT_ARRAY | VT_VARIANT);
  EXPECT_EQ(SafeArrayGetDim(v.parray), 2u);
  const int32_t at[2] = {0, 1};
  ts::Variant e;
  ASSERT_EQ(SafeArrayGetElement(v.parray, at, e.out()), S_OK);
  EXPECT_EQ(e.to_utf8(), "a");
  // Ragged rows go as one dimension of arrays.
  ASSERT_TRUE(bridge.from_script(engine.evaluate(QStringLiteral("[[1], [2, 3]]")), v, problem));
  EXPECT_EQ(SafeArrayGetDim(v.parray), 1u);
}

TEST_F(Bridge, ScalarConversions) {
  struct Case {
    const char* script;
    VARTYPE vt;
    const char* text;
  };
  const Case cases[] = {
      {"42", VT_I4, "42"}, {"2.5", VT_R8, "2.5"}, {"1e300", VT_R8, "1E+300"}, {"'x y'", VT_BSTR, "x y"},
      {"true", VT_BOOL, "-1"}, {"null", VT_NULL, ""}, {"undefined", VT_EMPTY, ""},
  };
  for (const Case& c : cases) {
    ts::Variant v;
    QString problem;
    ASSERT_TRUE(bridge.from_script(engine.evaluate(QString::fromUtf8(c.script)), v, problem)) << c.script;
    EXPECT_EQ(v.vt, c.vt) << c.script;
    EXPECT_EQ(bridge.to_script(v).toString(),
              engine.evaluate(QString::fromUtf8(c.script)).toString())
        << c.script;
  }
  ts::Variant v;
  QString problem;
  EXPECT_FALSE(bridge.from_script(engine.evaluate(QStringLiteral("({a: 1})")), v, problem));
  EXPECT_FALSE(problem.isEmpty());
  EXPECT_FALSE(bridge.from_script(engine.evaluate(QStringLiteral("(function () {})")), v, problem));
  // Nesting deeper than any real value is refused instead of recursing without end.
  EXPECT_FALSE(bridge.from_script(engine.evaluate(QStringLiteral("var a = [1]; for (var i = 0; i < 100; i++) a = [a]; a")),
                                  v, problem));
}

TEST_F(Bridge, FailuresAreScriptExceptions) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"app.Fail()", "the worksheet cannot be found"},
      {"app.Item(7)", "Item 7 does not exist"},
      {"app.Twice('seven')", "an argument of the wrong kind"},
      {"app.Add(1)", "wrong number of arguments"},
      {"app.Count = 3", "Count"},
      {"app.Sum([{}])", "cannot be passed"},
  };
  for (const Case& c : cases) {
    const QJSValue r = engine.evaluate(QString::fromUtf8(c.script));
    ASSERT_TRUE(r.isError()) << c.script << " gave " << r.toString().toStdString();
    EXPECT_TRUE(r.property(QStringLiteral("message")).toString().contains(QString::fromUtf8(c.message)))
        << c.script << ": " << r.toString().toStdString();
  }
  // A caught failure lets the script go on.
  EXPECT_EQ(eval("var m; try { app.Fail(); } catch (e) { m = 'caught: ' + e.message; } m"),
            "caught: Fail: the worksheet cannot be found");
}

}  // namespace
