// An old 3-D plot converted onto the real 3-D plot control (the module of the build registry):
// the format line reaches the control's properties, and they survive the control's saved stream.
#include <gtest/gtest.h>

#include <vector>

#include "graphs/old_3d_plot_rebuild.h"
#include "graphs/plot3d_dispatch.h"
#include "graphs/plot3d_format_line.h"
#include "graphs/plot_data_records.h"
#include "platform/class_table.h"
#include "lwfc/persist_stream.h"
#include "platform/stream.h"
#include "sheetmath/ecb.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

struct OldSurfaceRegion : ecb {
  explicit OldSurfaceRegion(const char* line) {
    tree* surface = buytextnode(nw::SURFACE, line);
    surface->hangLeft(buyname("M"));
    set_surface_node_data(surface, threeDgraphData::with_default_records().release());
    tree* root = get_eqn();
    tree* old = root->right;
    root->hangRight(surface);
    old->parent = nullptr;
    selltree(old);
  }
};

float get_float(IDispatch* d, DISPID id) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ts::Variant r;
  EXCEPINFO e{};
  uint32_t arg = 0;
  EXPECT_EQ(d->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &r, &e, &arg), S_OK);
  EXPECT_EQ(r.change_type(VT_R4), S_OK);
  return r.fltVal;
}

std::vector<uint8_t> saved_bytes(IDispatch* control) {
  ts::ComPtr<IPersistStream> persist;
  EXPECT_EQ(control->QueryInterface(IPersistStream::iid, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf())), S_OK);
  ts::ComPtr<IStream> stream;
  EXPECT_EQ(ts::create_memory_stream(stream.ReleaseAndGetAddressOf()), S_OK);
  if (!persist || !stream) return {};
  EXPECT_EQ(persist->Save(stream.Get(), 1), S_OK);
  return ts::stream_bytes(stream.Get());
}

TEST(Old3DPlotOnTheControl, ConvertsAndKeepsItsSettingsThroughSaveAndReopen) {
  OldSurfaceRegion region(default_3d_plot_format_of(4));
  Converted3DPlot out;
  ASSERT_TRUE(convert_3d_plot_to_control(region, GridUnits{8, 6}, out));
  ASSERT_TRUE(out.control) << "the 3-D plot module is not registered";
  ASSERT_NE(out.gui_node, nullptr);
  IDispatch* control = out.control.Get();
  const float tilt = get_float(control, _DOpenGL::Tilt);
  const float twist = get_float(control, _DOpenGL::Twist);
  EXPECT_NEAR(tilt, 35.0f, 1e-3);
  ts::ComPtr<IDispatch> model;
  {
    _DOpenGL gl(control);
    model.Attach(gl.call_dispatch(_DOpenGL::Model, 0));
  }
  ASSERT_TRUE(model);
  const float line_width = get_float(model.Get(), IglModel::LineWidth);
  const float view_as = get_float(model.Get(), IglModel::ViewAs);

  // Save, then open the bytes in a new control as a worksheet does when it reopens.
  const std::vector<uint8_t> bytes = saved_bytes(control);
  ASSERT_FALSE(bytes.empty());
  ts::ComPtr<IDispatch> reopened;
  ASSERT_EQ(ts::create_object(kPlot3DControlProgId, IID_IDispatch, reinterpret_cast<void**>(reopened.ReleaseAndGetAddressOf())), S_OK);
  ts::ComPtr<IPersistStream> persist;
  ASSERT_EQ(reopened->QueryInterface(IPersistStream::iid, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf())), S_OK);
  ts::ComPtr<IStream> in;
  ASSERT_EQ(ts::create_memory_stream(bytes, in.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(persist->Load(in.Get()), S_OK);
  EXPECT_FLOAT_EQ(get_float(reopened.Get(), _DOpenGL::Tilt), tilt);
  EXPECT_FLOAT_EQ(get_float(reopened.Get(), _DOpenGL::Twist), twist);
  ts::ComPtr<IDispatch> model_back;
  {
    _DOpenGL gl(reopened.Get());
    model_back.Attach(gl.call_dispatch(_DOpenGL::Model, 0));
  }
  EXPECT_FLOAT_EQ(get_float(model_back.Get(), IglModel::LineWidth), line_width);
  EXPECT_FLOAT_EQ(get_float(model_back.Get(), IglModel::ViewAs), view_as);
  // Saving the reopened plot gives the same bytes.
  EXPECT_EQ(saved_bytes(reopened.Get()), bytes);
}

}  // namespace
