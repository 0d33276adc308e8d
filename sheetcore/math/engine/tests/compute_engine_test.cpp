#include "sheetmath/compute_engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "collector/garbage_collector.h"
#include "display/numerical_format.h"
#include "sheetmath/cell_to_tree.h"
#include "sheetmath/node_handles.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_to_cell.h"
#include "testsupport/function_manager.h"
#include "testsupport/test_collector.h"
#include "valueops/parse_anyval.h"
#include "values/allocator.h"

namespace {

class GoOn final : public ts::ComObject<GoOn, IContinue> {
 public:
  HRESULT FContinue() override { return S_OK; }
};

// Counts notices per handle and keeps the last error key.
class Sink final : public ts::ComObject<Sink, ICEngClient> {
 public:
  HRESULT NotifyChanged(int32_t handle, int32_t status) override {
    if (status == REQUEST_VALUE_READY) ++ready[handle];
    return S_OK;
  }
  HRESULT NotifyError(int32_t handle, sAnyval*, sAnyval*) override {
    ++errors[handle];
    return S_OK;
  }
  HRESULT ContinuingAction(int32_t, int32_t) override { return S_OK; }
  std::map<int32_t, int> ready, errors;
};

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

}  // namespace
