// The engine object's request interface: handles, the built-in anchor, events and ORIGIN.
#include "legacy_fixture.h"
#include "platform/class_table.h"

namespace legacy_test {
namespace {

using RequestInterface = LegacyEngineTest;
using legacy::HANDLE_FIRST;
using legacy::HANDLE_LAST;
using legacy::HANDLE_NONE;

// The names the entries define, first to last.
std::string order(const legacy::CCoreComputeEng& engine) {
  std::string names;
  for (const sGlobalList* e = engine.first(); e != nullptr; e = e->_next) {
    const char* name = legacy::defined_name(e->_global);
    names += name != nullptr ? name : "?";
  }
  return names;
}

TEST_F(RequestInterface, ReservedHandlesAndTheBuiltInAnchor) {
  int32_t h = 0;
  // A fresh engine: addAfter(-2) makes the only entry; the anchor stays unset.
  ASSERT_EQ(engine_->addAfter(HANDLE_FIRST, definition("a", "1"), &h), S_OK);
  EXPECT_EQ(engine_->builtin_anchor(), HANDLE_FIRST);
  // Without an anchor addBefore(-2) puts the entry at the front, addAfter(-2) behind the first.
  ASSERT_EQ(engine_->addBefore(HANDLE_FIRST, definition("b", "2"), &h), S_OK);
  ASSERT_EQ(engine_->addAfter(HANDLE_FIRST, definition("c", "3"), &h), S_OK);
  EXPECT_EQ(order(*engine_), "bca");
  // SetVariable makes the anchor entry (with no anchor yet, behind the first entry); addBefore(-2)
  // then lands directly behind the anchor.
  ASSERT_EQ(engine_->SetVariable("s", read_value("5")), S_OK);
  EXPECT_EQ(order(*engine_), "bsca");
  ASSERT_EQ(engine_->addBefore(HANDLE_FIRST, definition("d", "4"), &h), S_OK);
  ASSERT_EQ(engine_->addAfter(HANDLE_LAST, definition("z", "9"), &h), S_OK);
  EXPECT_EQ(order(*engine_), "bsdcaz");
  // -3 names no entry.
  sAnyval* v = nullptr;
  EXPECT_EQ(engine_->getValue(HANDLE_NONE, &v), S_FALSE);
  EXPECT_EQ(engine_->update(HANDLE_NONE, definition("q", "1")), S_FALSE);
  EXPECT_EQ(engine_->remove(HANDLE_NONE, nullptr), S_FALSE);
  EXPECT_EQ(order(*engine_), "bsdcaz");
  EXPECT_EQ(engine_->cectl(12345), S_OK);
}

TEST_F(RequestInterface, CollectorAccess) {
  IGarbageCollector* collector = nullptr;
  EXPECT_EQ(engine_->GetGarbageCollector(nullptr), E_POINTER);
  EXPECT_EQ(engine_->GetGarbageCollector(&collector), S_OK);
  EXPECT_EQ(collector, gc_object());
  auto fresh = ts::make_com<legacy::CCoreComputeEng>();
  EXPECT_EQ(fresh->GetGarbageCollector(&collector), E_FAIL);
  ItsAllocator* allocator = nullptr;
  EXPECT_EQ(fresh->GetAllocator(&allocator), E_FAIL);
}

// The unit class of the engine of version 9 is the current one under the older identity.
TEST_F(RequestInterface, TheUnitClassIsRegisteredUnderItsOlderName) {
  void* made = nullptr;
  ASSERT_EQ(ts::create_object("core_units_class.core_units_class.1", IUnknown::iid, &made), S_OK);
  static_cast<IUnknown*>(made)->Release();
}

TEST_F(RequestInterface, EventsOfOneEvaluation) {
  client_->record_busy = true;
  const int32_t a = define("a", "2");
  const int32_t e = eval("(-mult a 3)");
  client_->log.clear();
  EXPECT_EQ(value(e), "6");
  const std::string A = std::to_string(a), E = std::to_string(e);
  const std::vector<std::string> expected = {
      A + ":1", A + ":busy:1", A + ":busy:0", A + ":0", A + ":3",
      E + ":1", E + ":busy:1", E + ":busy:0", E + ":0", E + ":3"};
  EXPECT_EQ(client_->log, expected);
  // A current value answers at once, with no events and no compilation.
  client_->log.clear();
  EXPECT_EQ(value(e), "6");
  EXPECT_TRUE(client_->log.empty());
}

TEST_F(RequestInterface, ErrorsAreValuesAndEvents) {
  const int32_t e = eval("(-plus 1 nothing)");
  client_->log.clear();
  EXPECT_EQ(value(e), "<undefined variable>");
  const std::string E = std::to_string(e);
  const std::vector<std::string> expected = {E + ":1", E + ":0", E + ":error:undefined variable"};
  EXPECT_EQ(client_->log, expected);
}

TEST_F(RequestInterface, UpdateAndRemoveRecalculateWhatDepends) {
  const int32_t x1 = define("x1", "1");
  define("x2", "(-plus x1 1)");
  const int32_t y = define("y", "10");
  const int32_t e2 = eval("x2");
  const int32_t ey = eval("y");
  const int32_t sum = eval("(-plus x2 y)");
  EXPECT_EQ(value(sum), "12");
  EXPECT_EQ(value(ey), "10");
  EXPECT_EQ(value(e2), "2");
  client_->log.clear();
  ASSERT_EQ(engine_->update(x1, definition("x1", "5")), S_OK);
  // Exactly the readers of x1 go out of date, each told once.
  for (int32_t h : {e2, sum})
    EXPECT_EQ(std::count(client_->log.begin(), client_->log.end(), std::to_string(h) + ":0"), 1)
        << h << " " << ::testing::PrintToString(client_->log);
  EXPECT_EQ(value(e2), "6");
  EXPECT_EQ(value(sum), "16");
  int32_t removed = 0;
  ASSERT_EQ(engine_->remove(y, &removed), S_OK);
  EXPECT_EQ(removed, y);
  EXPECT_EQ(value(sum), "<undefined variable>");
  EXPECT_EQ(value(ey), "<undefined variable>");
  // A new definition of y behind its readers' reach does not help; one above does.
  int32_t h = 0;
  ASSERT_EQ(engine_->addAfter(x1, definition("y", "100"), &h), S_OK);
  EXPECT_EQ(value(sum), "106");
}

TEST_F(RequestInterface, ShadowingDefinitionsCompileTheirReadersAgain) {
  const int32_t a = define("a", "1");
  const int32_t e = eval("(-plus a 1)");
  EXPECT_EQ(value(e), "2");
  int32_t h = 0;
  ASSERT_EQ(engine_->addAfter(a, definition("a", "10"), &h), S_OK);
  EXPECT_EQ(value(e), "11");
  ASSERT_EQ(engine_->remove(h, nullptr), S_OK);
  EXPECT_EQ(value(e), "2");
}

struct OriginCase {
  const char* value;
  const char* expected;
};

TEST_F(RequestInterface, DefinitionsOfOrigin) {
  const OriginCase cases[] = {
      {"3", "3"},
      {"3.5", "<illegal ORIGIN>"},
      {"16000001", "<illegal ORIGIN>"},
      {"-12", "-12"},
      {"1+2i", "<illegal ORIGIN>"},
  };
  for (const OriginCase& c : cases) {
    const int32_t o = define("ORIGIN", c.value);
    const int32_t later = eval("1");
    client_->log.clear();
    EXPECT_EQ(value(o), c.expected) << c.value;
    // A good ORIGIN tells every later entry to ask again.
    const bool told = std::find(client_->log.begin(), client_->log.end(), std::to_string(later) + ":0") !=
                      client_->log.end();
    EXPECT_EQ(told, std::string(c.expected) == c.value) << c.value;
    engine_->remove(later, nullptr);
    engine_->remove(o, nullptr);
  }
}

TEST_F(RequestInterface, SettingsAndVariables) {
  double tol = 0;
  ASSERT_EQ(engine_->put_TOL(0.25), S_OK);
  ASSERT_EQ(engine_->get_TOL(&tol), S_OK);
  EXPECT_EQ(tol, 0.25);
  EXPECT_EQ(calc("TOL"), "0.25");
  // Setting TOL again updates its entry in place.
  ASSERT_EQ(engine_->put_TOL(0.5), S_OK);
  size_t tols = 0;
  for (const sGlobalList* e = engine_->first(); e != nullptr; e = e->_next)
    tols += legacy::defined_name(e->_global) != nullptr && std::string(legacy::defined_name(e->_global)) == "TOL";
  EXPECT_EQ(tols, 1u);
  sAnyval* v = nullptr;
  ASSERT_EQ(engine_->GetVariable("TOL", &v), S_OK);
  EXPECT_EQ(text_of(v), "0.5");
  EXPECT_EQ(engine_->GetVariable("nothing", &v), E_FAIL);
  // ORIGIN with no entry reads the setting.
  ASSERT_EQ(engine_->GetVariableAt(HANDLE_LAST, "ORIGIN", &v), S_OK);
  EXPECT_EQ(text_of(v), "0");
  // Only "in" and digits name an input.
  EXPECT_EQ(engine_->SetVariable2("in2", read_value("1")), S_OK);
  EXPECT_EQ(engine_->SetVariable2("inx", read_value("1")), E_INVALIDARG);
  EXPECT_EQ(engine_->SetVariable2("i", read_value("1")), E_INVALIDARG);
  // Outputs are the values of "outN" anywhere in the worksheet.
  define("out3", "(-mult 6 7)");
  ASSERT_EQ(engine_->GetOutput(3, &v), S_OK);
  EXPECT_EQ(text_of(v), "42");
  EXPECT_EQ(engine_->GetOutput(4, &v), S_FALSE);
  // An output among several names defined at once is its own element.
  define("(-mkMatrix 2 1 out5 out6)", "(-mkMatrix 2 1 5 6)");
  ASSERT_EQ(engine_->GetOutput(6, &v), S_OK);
  EXPECT_EQ(text_of(v), "6");
  ASSERT_EQ(engine_->GetOutput(5, &v), S_OK);
  EXPECT_EQ(text_of(v), "5");
  int32_t seed = 0;
  ASSERT_EQ(engine_->put_Seed(0), S_OK);
  ASSERT_EQ(engine_->get_Seed(&seed), S_OK);
  EXPECT_EQ(seed, 1);
  EXPECT_EQ(engine_->DefineSingle("x", read_value("1")), S_FALSE);
}

TEST_F(RequestInterface, HiddenDefaultsAreNotFound) {
  ASSERT_EQ(engine_->SetVariable("w", nullptr), S_OK);
  sAnyval* v = nullptr;
  EXPECT_EQ(engine_->GetVariable("w", &v), E_FAIL);
  ASSERT_EQ(engine_->SetVariable("w", read_value("4")), S_OK);
  ASSERT_EQ(engine_->GetVariable("w", &v), S_OK);
  EXPECT_EQ(text_of(v), "4");
}

}  // namespace
}  // namespace legacy_test
