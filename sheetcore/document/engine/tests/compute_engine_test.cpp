#include "sheetcore/compute_engine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "collector/garbage_collector.h"
#include "core/core_units.h"
#include "display/numerical_format.h"
#include "display/units_class.h"
#include "platform/class_table.h"
#include "result_text.h"
#include "sheetmath/cell_to_tree.h"
#include "sheetmath/node_handles.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_to_cell.h"
#include "testsupport/function_manager.h"
#include "testsupport/test_collector.h"
#include "tree_text.h"
#include "valueops/parse_anyval.h"
#include "values/allocator.h"
#include "values/function_manager.h"

namespace {

class GoOn final : public ts::ComObject<GoOn, IContinue> {
 public:
  HRESULT FContinue() override { return S_OK; }
};

// Counts notices per handle.
class Sink final : public ts::ComObject<Sink, ICEngClient> {
 public:
  HRESULT NotifyChanged(int32_t handle, int32_t status) override {
    ++changed[handle];
    if (status == REQUEST_VALUE_READY) ++ready[handle];
    return S_OK;
  }
  HRESULT NotifyError(int32_t handle, sAnyval*, sAnyval*) override {
    ++errors[handle];
    return S_OK;
  }
  HRESULT ContinuingAction(int32_t, int32_t) override { return S_OK; }
  std::map<int32_t, int> changed, ready, errors;
};

// What the calculator prints for a script run with --trace: the lines "K: VALUE" by K, and the
// count of its "changed K STATUS" and "error K KEY" notices by K.
struct CalculatorRun {
  std::map<int, std::string> answers;
  std::map<int, int> changed, errors;
};

CalculatorRun run_calculator(const std::vector<std::string>& requests) {
  CalculatorRun run;
  std::string file = ::testing::TempDir() + "proxy_script_XXXXXX";
  const int fd = mkstemp(file.data());
  if (fd < 0) return run;
  close(fd);
  {
    std::ofstream out(file);
    for (const std::string& r : requests) out << r << '\n';
  }
  FILE* pipe =
      popen((std::string("'") + TSRYCALC_PROGRAM + "' --trace '" + file + "' 2>/dev/null").c_str(), "r");
  if (pipe != nullptr) {
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
      std::string s(line);
      if (!s.empty() && s.back() == '\n') s.pop_back();
      int k = 0;
      if (std::sscanf(s.c_str(), "changed %d", &k) == 1) {
        ++run.changed[k];
      } else if (std::sscanf(s.c_str(), "error %d", &k) == 1) {
        ++run.errors[k];
      } else if (const size_t colon = s.find(": "); colon != std::string::npos) {
        run.answers[std::stoi(s.substr(0, colon))] = s.substr(colon + 2);
      }
    }
    pclose(pipe);
  }
  std::remove(file.c_str());
  return run;
}

TEST(ComputeEngineStatic, FrontEndsNamesAndFolder) {
  EXPECT_STREQ(NewComputeEngine::front_end_prog_id(9), "Orvantis.CalcFrontEnd9L");
  EXPECT_STREQ(NewComputeEngine::front_end_prog_id(10), "Orvantis.CalcFrontEnd11");
  EXPECT_STREQ(NewComputeEngine::front_end_prog_id(11), "Orvantis.CalcFrontEnd11");
  EXPECT_EQ(NewComputeEngine::predefined_names(10).size(), 43u);
  EXPECT_EQ(NewComputeEngine::predefined_names(9).size(), 40u);
  EXPECT_EQ(NewComputeEngine::predefined_names(10)[24], "\\p");
  const std::string folder = NewComputeEngine::working_folder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '\\');
}

TEST(ComputeEngineStatic, BeforeInitialize) {
  ICEngServer2* proxy = NewComputeEngine::create();
  ASSERT_NE(proxy, nullptr);
  void* out = nullptr;
  EXPECT_EQ(proxy->QueryInterface(ts::make_guid("37D84F60-42CB-11CE-8135-00AA004BB851"), &out), E_NOINTERFACE);
  EXPECT_EQ(proxy->QueryInterface(IBuiltInEx::iid, &out), S_OK);
  auto* builtins = static_cast<IBuiltInEx*>(out);
  double tol = 0;
  EXPECT_EQ(builtins->get_TOL(&tol), E_FAIL);
  builtins->Release();
  ItsAllocator* a = nullptr;
  EXPECT_EQ(proxy->GetAllocator(&a), E_FAIL);
  // A failing Initialize leaves nothing taken.
  EXPECT_EQ(proxy->Initialize(10, 1, nullptr, nullptr, nullptr, nullptr), E_POINTER);
  EXPECT_EQ(proxy->Release(), 0u);
}

// A sink of the proxy's relayed notices that records them under its name; it may run an
// action at its first notice and answer S_FALSE to stop the notice.
class RelaySink final : public ts::ComObject<RelaySink, ICEngClient> {
 public:
  RelaySink(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  HRESULT NotifyChanged(int32_t handle, int32_t) override {
    log_.push_back(name_ + std::to_string(handle));
    if (first_) {
      auto action = std::move(first_);
      first_ = nullptr;
      action();
    }
    return stop ? S_FALSE : S_OK;
  }
  HRESULT NotifyError(int32_t handle, sAnyval*, sAnyval*) override {
    log_.push_back(name_ + "e" + std::to_string(handle));
    return stop ? S_FALSE : S_OK;
  }
  HRESULT ContinuingAction(int32_t, int32_t) override { return S_OK; }
  std::function<void()> first_;
  bool stop = false;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

// The proxy relays each notice to the sinks connected when it began, and to those connected
// since from the next notice on; a sink answering S_FALSE stops it.
TEST(ComputeEngineStatic, RelayedNoticesFollowTheConnections) {
  ICEngServer2* proxy = NewComputeEngine::create();
  ASSERT_NE(proxy, nullptr);
  void* out = nullptr;
  ASSERT_EQ(proxy->QueryInterface(ICEngClient::iid, &out), S_OK);
  auto* relay = static_cast<ICEngClient*>(out);
  ASSERT_EQ(proxy->QueryInterface(IConnectionPointContainer::iid, &out), S_OK);
  auto* container = static_cast<IConnectionPointContainer*>(out);
  IConnectionPoint* point = nullptr;
  ASSERT_EQ(container->FindConnectionPoint(ICEngClient::iid, &point), S_OK);

  std::vector<std::string> log;
  auto a = ts::make_com<RelaySink>("a", log);
  auto b = ts::make_com<RelaySink>("b", log);
  auto c = ts::make_com<RelaySink>("c", log);
  uint32_t ka = 0, kb = 0, kc = 0;
  ASSERT_EQ(point->Advise(a.Get(), &ka), S_OK);
  EXPECT_EQ(relay->NotifyChanged(1, 0), S_OK);  // the list read once
  ASSERT_EQ(point->Advise(b.Get(), &kb), S_OK);
  // At its next notice a lets b go and takes c in.
  a->first_ = [&] {
    EXPECT_EQ(point->Unadvise(kb), S_OK);
    EXPECT_EQ(point->Advise(c.Get(), &kc), S_OK);
  };
  EXPECT_EQ(relay->NotifyChanged(2, 0), S_OK);
  EXPECT_EQ(relay->NotifyChanged(3, 0), S_OK);
  relay->NotifyError(4, nullptr, nullptr);
  a->stop = true;
  EXPECT_EQ(relay->NotifyChanged(5, 0), S_FALSE);
  relay->NotifyError(6, nullptr, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2", "a3", "c3", "ae4", "ce4", "a5",
                                           "ae6"}));

  EXPECT_EQ(point->Unadvise(ka), S_OK);
  EXPECT_EQ(point->Unadvise(kc), S_OK);
  point->Release();
  container->Release();
  relay->Release();
  EXPECT_EQ(proxy->Release(), 0u);
}

// The real engine behind the proxy: trees built in code, translated, sent, answered.
class ThroughTheEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    gc_ = ts::testing::test_collector();
    ASSERT_NE(gc_, nullptr);
    void* made = nullptr;
    ASSERT_EQ(gc_->QueryInterface(IGarbageCollector::iid, &made), S_OK);
    collector_ = static_cast<IGarbageCollector*>(made);
    int32_t loaded = 0;
    ASSERT_EQ(ts::testing::load_function_manager(&functions_, &loaded), S_OK);
    EXPECT_GT(loaded, 100);
    // Without the operators' pack in the build registry every request answers "undefined
    // variable": the test program must build and register it.
    sXfnFuncInfo* plus = nullptr;
    ASSERT_EQ(functions_->LookupN("-plus", &plus), S_OK) << "the operators' pack is not registered";
    made = nullptr;
    if (SUCCEEDED(ts::create_object(PROGID_CoreUnits, ICoreUnits::iid, &made)))
      units_ = static_cast<ICoreUnits*>(made);
    go_on_ = new GoOn;
    go_on_->AddRef();
    proxy_ = NewComputeEngine::create();
    ASSERT_EQ(proxy_->Initialize(10, 1, collector_, go_on_, functions_, nullptr), S_OK);
    sink_ = new Sink;
    sink_->AddRef();
    made = nullptr;
    ASSERT_EQ(proxy_->QueryInterface(IConnectionPointContainer::iid, &made), S_OK);
    auto* container = static_cast<IConnectionPointContainer*>(made);
    ASSERT_EQ(container->FindConnectionPoint(ICEngClient::iid, &point_), S_OK);
    container->Release();
    ASSERT_EQ(point_->Advise(static_cast<ICEngClient*>(sink_), &cookie_), S_OK);
  }
  void TearDown() override {
    for (tree* t : trees_) selltree(t);
    if (point_) {
      point_->Unadvise(cookie_);
      point_->Release();
    }
    if (proxy_) {
      proxy_->Unload();
      EXPECT_EQ(proxy_->Release(), 0u);
    }
    if (sink_) sink_->Release();
    if (go_on_) go_on_->Release();
    if (functions_) functions_->Release();
    if (collector_) collector_->Release();
    if (units_) units_->Release();
    release_units_class_instance();
  }

  // Sends the tree written as text as a new request at the end; its handle.
  int32_t send_text(const char* source) {
    tree* expr = tree_text::parse_tree(source);
    EXPECT_NE(expr, nullptr) << source;
    return send(expr);
  }
  // The answer as the calculator prints it.
  std::string printed(int32_t handle) {
    sAnyval* v = nullptr;
    EXPECT_EQ(proxy_->getValue(handle, &v), S_OK);
    return tsrycalc::result_text(v, tsrycalc::Printing{gc_, units_, nullptr});
  }

  // Sends the tree (written with the factory) as a new request at the end; its handle.
  int32_t send(tree* expr) {
    tree* root = buynode(CLOSED_EROOT);
    root->hangRight(expr);
    trees_.push_back(root);
    TranslationSettings settings;
    settings.handles = &handles_;
    TreeToCellTranslator* t = TreeToCellTranslator::make(gc_, root, settings, 0, false);
    ceComputeRequest* r = t->GetRequest();
    t->Release();
    int32_t handle = 0;
    EXPECT_EQ(proxy_->addAfter(REQUEST_LAST, r, &handle), S_OK);
    return handle;
  }
  // The answer of a request as a printed display tree.
  std::string answer(int32_t handle) {
    sAnyval* v = nullptr;
    EXPECT_EQ(proxy_->getValue(handle, &v), S_OK);
    if (v && v->type == Err) return "<" + std::string(reinterpret_cast<sError*>(v)->description->data.val) + ">";
    NumericalFormat format;
    CellToTreeTranslator* t = CellToTreeTranslator::make(static_cast<Anyval*>(v), 4, gc_, nullptr, nullptr);
    tree* out = t->GetTree(&format);
    t->Release();
    std::string s = print(out);
    selltree(out);
    return s;
  }
  static std::string print(const tree* t) {
    if (!t) return "-";
    if (t->text) return t->text;
    if (!t->left && !t->right) return node_type_name(t->type);
    return std::string("(") + node_type_name(t->type) + " " + print(t->left) + " " + print(t->right) + ")";
  }
  static tree* op(uint32_t w, tree* l, tree* r) {
    tree* n = buynode(w);
    n->hangLeft(l);
    n->hangRight(r);
    return n;
  }
  static tree* fn(const char* f, tree* arg) { return op(nw::PAIR, buyname(f), op(CLOSED_PARENS, nullptr, arg)); }

  ItsAllocator* gc_ = nullptr;
  IGarbageCollector* collector_ = nullptr;
  IFunctionManager* functions_ = nullptr;
  ICoreUnits* units_ = nullptr;
  GoOn* go_on_ = nullptr;
  ICEngServer2* proxy_ = nullptr;
  Sink* sink_ = nullptr;
  IConnectionPoint* point_ = nullptr;
  uint32_t cookie_ = 0;
  NodeHandleTable handles_;
  std::vector<tree*> trees_;
};

TEST_F(ThroughTheEngine, BuiltInCallsReachTheFrontEnd) {
  void* made = nullptr;
  ASSERT_EQ(proxy_->QueryInterface(IBuiltInEx::iid, &made), S_OK);
  auto* b = static_cast<IBuiltInEx*>(made);
  sComplex* z = nullptr;
  gc_->mkComplex(&z);
  z->type = Num;
  z->data = {2, 0};
  EXPECT_EQ(b->SetVariable("zz", reinterpret_cast<sAnyval*>(z)), S_OK);
  sAnyval* back = nullptr;
  EXPECT_EQ(b->GetVariable("zz", &back), S_OK);
  EXPECT_NE(back, nullptr);
  EXPECT_EQ(b->SetInput(0, reinterpret_cast<sAnyval*>(z)), S_OK);  // unguarded slot
  b->Release();
}

// A worksheet's trees and the calculator's script of the same requests.
struct SheetRow {
  const char* tree;
  const char* script;
};
const SheetRow kSheet[] = {
    {"(DEFINE x 2)", "(-DEFINE x 2)"},
    {"(COMPUTE (PLUS x 1) _)", "(-EVAL (-plus x 1))"},
    {"(DEFINE (PAIR f (PARENS - t)) (PLUS t 1))", "(-DEFINE f (-lambda (t) (-plus t 1)))"},
    {"(COMPUTE (PAIR f (PARENS - 3)) _)", "(-EVAL (f 3))"},
    {"(COMPUTE (TIMES 3 ft) m)", "(-EVAL (-mult 3 ft))"},
    {"(COMPUTE (PLUS (TIMES 2 m) (TIMES 3 s)) _)", "(-EVAL (-plus (-mult 2 m) (-mult 3 s)))"},
    {"(COMPUTE (TIMES (MATRIX 2 2 1 3 2 4) x) _)", "(-EVAL (-mult (-mkMatrix 2 2 1 2 3 4) x))"},
};

class ThroughTheEngineSheet : public ThroughTheEngine {
 protected:
  void SetUp() override {
    ThroughTheEngine::SetUp();
    if (HasFatalFailure()) return;
    for (const SheetRow& row : kSheet) handles.push_back(send_text(row.tree));
  }
  std::vector<int32_t> handles;
};

TEST_F(ThroughTheEngineSheet, AnswersAndNoticesEqualTheCalculators) {
  std::vector<std::string> script;
  for (const SheetRow& row : kSheet) script.emplace_back(row.script);
  const CalculatorRun run = run_calculator(script);
  ASSERT_EQ(run.answers.size(), 5u);
  // The calculator fetches every request's value, definitions too.
  for (int32_t h : handles) printed(h);
  for (const auto& [k, text] : run.answers) {
    SCOPED_TRACE(kSheet[k - 1].tree);
    const std::string mine = printed(handles[k - 1]);
    // The calculator names the place of an error after its text.
    EXPECT_FALSE(mine.empty());
    EXPECT_EQ(text.substr(0, mine.size()), mine);
  }
  EXPECT_EQ(printed(handles[1]), "3");
  EXPECT_EQ(printed(handles[3]), "4");
  EXPECT_EQ(printed(handles[5]).rfind("error: incompatible units", 0), 0u) << printed(handles[5]);
  // Every notice of the front end reaches the proxy's sink, as many as the calculator sees.
  for (size_t i = 0; i < handles.size(); ++i) {
    SCOPED_TRACE(kSheet[i].tree);
    const int k = static_cast<int>(i) + 1;
    EXPECT_GE(sink_->ready[handles[i]], 1);
    EXPECT_EQ(sink_->changed[handles[i]], run.changed.count(k) ? run.changed.at(k) : 0);
    EXPECT_EQ(sink_->errors[handles[i]], run.errors.count(k) ? run.errors.at(k) : 0);
  }
}

TEST_F(ThroughTheEngineSheet, AnswersAsDisplayTrees) {
  EXPECT_EQ(answer(handles[1]), "3");
  EXPECT_EQ(answer(handles[3]), "4");
  EXPECT_EQ(answer(handles[4]), "(TIMES 0.914 m)");
  // The elements column by column: 2 6 | 4 8.
  EXPECT_EQ(answer(handles[6]), "(PARENS - (INARRAY (INARRAY (INARRAY (INARRAY NULLO 8) 4) 6) 2))");
}

TEST_F(ThroughTheEngineSheet, DimensionErrorBlamesItsNode) {
  sAnyval* v = nullptr;
  ASSERT_EQ(proxy_->getValue(handles[5], &v), S_OK);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->type, Err);
  auto* error = reinterpret_cast<sError*>(v);
  EXPECT_STREQ(error->description->data.val, "incompatible units");
  // The sum of a length and a time: the engine blames the plus node of the tree.
  tree* blamed = handles_.node_for(error->_error, trees_[5]);
  ASSERT_NE(blamed, nullptr) << error->_error;
  EXPECT_EQ(blamed, trees_[5]->right->left);
  EXPECT_EQ(print(blamed), "(PLUS (TIMES 2 m) (TIMES 3 s))");
}

TEST_F(ThroughTheEngineSheet, ChangingXReachesItsDependants) {
  printed(handles[6]);
  tree* expr = tree_text::parse_tree("(DEFINE x 3)");
  tree* root = buynode(CLOSED_EROOT);
  root->hangRight(expr);
  trees_.push_back(root);
  TranslationSettings settings;
  settings.handles = &handles_;
  TreeToCellTranslator* t = TreeToCellTranslator::make(gc_, root, settings, 0, false);
  ceComputeRequest* r = t->GetRequest();
  t->Release();
  const int before = sink_->changed[handles[1]];
  ASSERT_EQ(proxy_->update(handles[0], r), S_OK);
  EXPECT_EQ(printed(handles[1]), "4");
  EXPECT_GT(sink_->changed[handles[1]], before);
  EXPECT_EQ(printed(handles[3]), "4");  // f does not use x
}

TEST_F(ThroughTheEngine, PredefinedNamesAndFolderReachTheEngine) {
  const struct {
    const char* tree;
    const char* printed;
  } rows[] = {
      {"(COMPUTE TOL _)", "0.001"},
      {"(COMPUTE PRNPRECISION _)", "4"},
      {"(COMPUTE (TIMES 2 e) _)", "5.43656365691809"},
      {"(COMPUTE GL_COMPILE _)", "4864"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.tree);
    EXPECT_EQ(printed(send_text(row.tree)).substr(0, std::strlen(row.printed)), row.printed);
  }
  void* made = nullptr;
  ASSERT_EQ(proxy_->QueryInterface(IBuiltInEx::iid, &made), S_OK);
  auto* b = static_cast<IBuiltInEx*>(made);
  sAnyval* folder = nullptr;
  EXPECT_EQ(b->GetVariable("CWD", &folder), S_OK);
  b->Release();
  ASSERT_NE(folder, nullptr);
  ASSERT_EQ(folder->type, Str);
  EXPECT_EQ(std::string(reinterpret_cast<sString*>(folder)->data.val), NewComputeEngine::working_folder());
}

}  // namespace
