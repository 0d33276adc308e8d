// The viewer's own engine interface: the forms of its inputs, the argument failures with their
// locations, and the values it hands back.
#include <gtest/gtest.h>

#include <string>

#include "imageview_control.h"
#include "imageview_identity.h"
#include "platform/class_table.h"
#include "testsupport/fake_engine.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"
#include "values/allocator.h"
#include "values/embedded.h"

namespace imageview_test {
namespace {

using namespace ts::testing;

class InterruptingEngine final : public FakeEngine {
 public:
  HRESULT ContinuingAction(int32_t) override { return ++polls > allowed ? 1 : 0; }
  int polls = 0;
  int allowed = 1 << 30;
};

class ImageviewEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    gc = test_collector();
    ASSERT_NE(gc, nullptr);
    void* object = nullptr;
    ASSERT_EQ(ts::create_object(kImageviewClass.prog_id, ITsxComponent2::iid, &object), S_OK);
    component.Attach(static_cast<ITsxComponent2*>(object));
    viewer = dynamic_cast<CImageviewCtrl*>(static_cast<ITsxComponent2*>(object) ? owner() : nullptr);
    ASSERT_NE(viewer, nullptr);
    ctx = {gc, &engine};
  }
  CImageviewCtrl* owner() {
    void* object = nullptr;
    if (FAILED(component->QueryInterface(ILWObject::iid, &object))) return nullptr;
    auto* o = static_cast<ILWObject*>(object);
    auto* c = dynamic_cast<CImageviewCtrl*>(o);
    o->Release();
    return c;
  }
  sAnyval* eval(std::initializer_list<sAnyval*> inputs) {
    sAnyval* in[4] = {};
    int n = 0;
    for (sAnyval* v : inputs) in[n++] = v;
    sAnyval* out = nullptr;
    EXPECT_EQ(component->Eval(&ctx, n, in, &out), S_OK);
    return out;
  }
  sAnyval* matrix(std::initializer_list<std::initializer_list<double>> rows) {
    return reinterpret_cast<sAnyval*>(real_matrix(gc, rows));
  }

  ItsAllocator* gc = nullptr;
  ts::ComPtr<ITsxComponent2> component;
  CImageviewCtrl* viewer = nullptr;
  InterruptingEngine engine;
  XfnCallContext ctx{};
};

TEST_F(ImageviewEngine, ANestedColumnOfThreeIsAColourPicture) {
  sAnyval* r = matrix({{255, 0}, {0, 0}});
  sAnyval* g = matrix({{0, 255}, {0, 0}});
  sAnyval* b = matrix({{0, 0}, {255, 9}});
  aMatrix* column = aMatrix::mk(gc, 3, 1, nullptr, nullptr, 0);
  column->data.rvp[0] = make_embedded(r);
  column->data.rvp[1] = make_embedded(g);
  column->data.rvp[2] = make_embedded(b);
  column->_flags |= MATRIX_HAS_EMBEDDED;
  EXPECT_EQ(eval({reinterpret_cast<sAnyval*>(column)}), nullptr);  // no output enabled
  EXPECT_EQ(viewer->view().state().color_data_type, imageviewer::kModelRGB);
  const imageviewer::Picture& pic = viewer->view().main();
  ASSERT_EQ(pic.depth(), 24);
  EXPECT_EQ(pic.colour(0, 0), imageviewer::rgb(255, 0, 0));
  EXPECT_EQ(pic.colour(1, 1), imageviewer::rgb(0, 0, 9));
}

TEST_F(ImageviewEngine, ArgumentFailuresAndTheirLocations) {
  sAnyval* a = matrix({{1, 2}, {3, 4}});
  sAnyval* complex = reinterpret_cast<sAnyval*>(make_matrix(gc, 2, 2, {1, 2, 3, 4}, {0, 0, 1, 0}));
  sAnyval* three = reinterpret_cast<sAnyval*>(list(gc, {reinterpret_cast<Anyval*>(a), reinterpret_cast<Anyval*>(complex),
                                                        reinterpret_cast<Anyval*>(a)}));
  EXPECT_EQ(error_of(eval({three})), (ErrorInfo{"must be real", 154, 0}));
  EXPECT_EQ(error_of(eval({a, a})).key, "Wrong number of Arguments");
  viewer->view().state().user_set_color = true;
  viewer->view().state().color_data_type = imageviewer::kModelGrey;
  EXPECT_EQ(error_of(eval({a, a})).key, "too many arguments");
  viewer->view().state().color_data_type = imageviewer::kModelHSV;
  EXPECT_EQ(error_of(eval({a, a})).key, "too few arguments");
  EXPECT_EQ(error_of(eval({a, a, a, a})).key, "too many arguments");
  EXPECT_EQ(error_of(eval({reinterpret_cast<sAnyval*>(num(gc, 3))})).key, "must be matrix");
  EXPECT_EQ(imageview_error_location(3, 1), 90);
  EXPECT_EQ(imageview_error_location(3, 3), 42);
  EXPECT_EQ(imageview_error_location(1, 2), 10);
  EXPECT_EQ(imageview_error_location(3, 0), 0);
}

TEST_F(ImageviewEngine, BothOutputsOfAPoint) {
  imageviewer::ViewState& st = viewer->view().state();
  st.coordinates_output = st.pixel_output = true;
  st.color_data_type_out = imageviewer::kModelGrey;
  st.mouse_action = imageviewer::kToolPoint;
  st.selection = {4, 7, -1, -1};
  st.origin = 1;
  std::vector<double> values(8 * 5, 0);
  values[7 * 5 + 4] = 200;
  sAnyval* out = eval({reinterpret_cast<sAnyval*>(matrix_from_rows(gc, 8, 5, values, {}))});
  ASSERT_TRUE(is_kind(out, Mat)) << error_of(out);
  const auto* m = reinterpret_cast<const sMatrix*>(out);
  ASSERT_EQ(m->data.dims[0], 2);
  const sAnyval* coords = embedded_value(m->data.rvp[0]);
  ASSERT_TRUE(is_kind(coords, Mat));
  EXPECT_EQ(rows_of(reinterpret_cast<const sMatrix*>(coords)), (std::vector<double>{5, 8}));
  EXPECT_FALSE(is_embedded(m->data.rvp[1]));
  EXPECT_EQ(m->data.rvp[1], 200);
  // An empty picture with an output is "no image available".
  EXPECT_EQ(error_of(eval({reinterpret_cast<sAnyval*>(str(gc, "picture.bmp"))})).key, "no image available");
}

TEST_F(ImageviewEngine, UnitsMustBeDimensionless) {
  sUnit* length = nullptr;
  gc->mkUnit(&length);
  length->type = Unit;
  length->_delayed = nullptr;
  for (double& d : length->_powers.dims) d = 0;
  length->_powers.dims[1] = 1;
  sAnyval* pair = reinterpret_cast<sAnyval*>(aPair::mk(gc, num(gc, 3), reinterpret_cast<Anyval*>(length)));
  sAnyval* in[1] = {pair};
  sAnyval* out = nullptr;
  ASSERT_EQ(component->EvalUnwrapped(&ctx, 1, in, &out), S_OK);
  EXPECT_EQ(error_of(out), (ErrorInfo{"must be dimensionless", 10, 0}));
}

TEST_F(ImageviewEngine, AnInterruptionStopsTheConversion) {
  engine.allowed = 2;
  viewer->view().state().user_set_color = true;
  viewer->view().state().color_data_type = imageviewer::kModelRGB;
  EXPECT_EQ(error_of(eval({matrix({{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}})})).key, "interrupted");
  EXPECT_EQ(engine.polls, 3);
}

}  // namespace
}  // namespace imageview_test
