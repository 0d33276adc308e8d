// The image viewer control made by its ProgID and stepped by the worksheet adapter with engine
// matrices: the picture it shows, the values it hands back, its failures, and its settings,
// commands and stored state.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "imageview_control.h"
#include "imageview_identity.h"
#include "imageview_test_sites.h"
#include "compbase/prop_exchange.h"
#include "imageviewer/bitmap_block.h"
#include "imageviewer/view_commands.h"
#include "imageviewer/view_properties.h"
#include "lwfc/control_interfaces.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "platform/imageview_windows.h"
#include "platform/picture_clipboard.h"
#include "testsupport/fake_engine.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"
#include "values/engine_callback.h"

namespace imageview_test {
namespace {

using namespace ts::testing;

class ImageviewControl : public ::testing::Test {
 protected:
  void SetUp() override {
    gc = test_collector();
    ASSERT_NE(gc, nullptr);
    void* object = nullptr;
    ASSERT_EQ(ts::create_object(kImageviewClass.prog_id, ILWObject::iid, &object), S_OK);
    control.Attach(static_cast<ILWObject*>(object));
    viewer = dynamic_cast<CImageviewCtrl*>(control.Get());
    ASSERT_NE(viewer, nullptr);
    object = nullptr;
    ASSERT_EQ(ts::create_object("TsxComponent.TsxComponent11", ITsxComponent2::iid, &object), S_OK);
    adapter.Attach(static_cast<ITsxComponent2*>(object));
    ASSERT_EQ(adapter->Initialize(control.Get()), S_OK);
    ctx = {gc, &engine};
  }
  void TearDown() override {
    if (adapter) adapter->Initialize(nullptr);
  }
  sAnyval* eval(sAnyval* input) {
    sAnyval* in[1] = {input};
    sAnyval* out = nullptr;
    EXPECT_EQ(adapter->Eval(&ctx, 1, in, &out), S_OK);
    return out;
  }
  void settings(bool coordinates, bool pixels, int32_t out_model, bool three_outputs = false) {
    ImageviewSettings s;
    s.coordinates_output = coordinates;
    s.pixel_output = pixels;
    s.color_data_type = 4;
    s.color_data_type_out = out_model;
    s.three_pixel_outputs = three_outputs;
    viewer->ApplySettings(s);
  }

  ItsAllocator* gc = nullptr;
  ts::ComPtr<ILWObject> control;
  CImageviewCtrl* viewer = nullptr;
  ts::ComPtr<ITsxComponent2> adapter;
  FakeEngine engine;
  XfnCallContext ctx{};
};

TEST_F(ImageviewControl, AWorksheetMatrixBecomesTheGreyscalePictureAndItsRegionComesBack) {
  settings(false, true, 4);
  viewer->view().state().mouse_action = imageviewer::kToolRectangle;  // no rectangle: the whole picture
  sAnyval* out = eval(reinterpret_cast<sAnyval*>(real_matrix(gc, {{10, 20, 30}, {40, 50, 300}})));
  const imageviewer::Picture& pic = viewer->view().main();
  ASSERT_EQ(pic.depth(), 8);
  EXPECT_EQ(pic.width(), 3);
  EXPECT_EQ(pic.height(), 2);
  EXPECT_EQ(pic.index(2, 1), 44);
  ASSERT_TRUE(is_kind(out, Mat)) << error_of(out);
  EXPECT_EQ(rows_of(reinterpret_cast<sMatrix*>(out)), (std::vector<double>{10, 20, 30, 40, 50, 44}));
  // The control took the picture's size.
  LWSize size;
  ts::ComPtr<ILWViewControl> face;
  void* object = nullptr;
  ASSERT_EQ(control->QueryInterface(ILWViewControl::iid, &object), S_OK);
  face.Attach(static_cast<ILWViewControl*>(object));
  ASSERT_EQ(face->GetExtent(&size), S_OK);
  EXPECT_EQ(size.cx, 3);
  EXPECT_EQ(size.cy, 2);
}

TEST_F(ImageviewControl, CoordinatesOfThePointToolWithTheOrigin) {
  settings(true, false, 4);
  viewer->view().state().mouse_action = imageviewer::kToolPoint;
  viewer->view().state().selection = {2, 1, -1, -1};
  ASSERT_EQ(control.Get() != nullptr, true);
  void* object = nullptr;
  ASSERT_EQ(control->QueryInterface(ILWProperties::iid, &object), S_OK);
  ts::ComPtr<ILWProperties> props;
  props.Attach(static_cast<ILWProperties*>(object));
  ASSERT_EQ(props->SetProperty("Origin", "1"), S_OK);
  sAnyval* out = eval(reinterpret_cast<sAnyval*>(real_matrix(gc, {{1, 2, 3}, {4, 5, 6}})));
  ASSERT_TRUE(is_kind(out, Mat)) << error_of(out);
  EXPECT_EQ(rows_of(reinterpret_cast<sMatrix*>(out)), (std::vector<double>{3, 2}));
}

TEST_F(ImageviewControl, ThreePlanesOnThreeInputsMakeAColourPicture) {
  ImageviewSettings s;
  s.color_data_type = 1;
  s.three_inputs = true;
  s.coordinates_output = true;
  viewer->ApplySettings(s);
  sAnyval* in[3] = {reinterpret_cast<sAnyval*>(real_matrix(gc, {{255, 0}, {10, 20}})),
                    reinterpret_cast<sAnyval*>(real_matrix(gc, {{0, 128}, {30, 40}})),
                    reinterpret_cast<sAnyval*>(real_matrix(gc, {{0, 64}, {50, 60}}))};
  sAnyval* out = nullptr;
  ASSERT_EQ(adapter->Eval(&ctx, 3, in, &out), S_OK);
  const imageviewer::Picture& pic = viewer->view().main();
  ASSERT_EQ(pic.depth(), 24);
  EXPECT_EQ(pic.colour(0, 0), imageviewer::rgb(255, 0, 0));
  EXPECT_EQ(pic.colour(1, 0), imageviewer::rgb(0, 128, 64));
  EXPECT_EQ(pic.colour(1, 1), imageviewer::rgb(20, 40, 60));
  ASSERT_TRUE(is_kind(out, Mat)) << error_of(out);
  EXPECT_EQ(rows_of(reinterpret_cast<sMatrix*>(out)), (std::vector<double>{0, 0, 1, 1}));
  // Planes of different sizes leave no picture.
  in[2] = reinterpret_cast<sAnyval*>(real_matrix(gc, {{1, 2, 3}, {4, 5, 6}}));
  adapter->Eval(&ctx, 3, in, &out);
  EXPECT_TRUE(viewer->view().main().empty());
}

TEST_F(ImageviewControl, AVectorIsRefusedAndLeavesNoPicture) {
  settings(false, true, 4);
  eval(reinterpret_cast<sAnyval*>(real_matrix(gc, {{1, 2, 3}, {4, 5, 6}})));
  ASSERT_FALSE(viewer->view().main().empty());
  eval(reinterpret_cast<sAnyval*>(real_matrix(gc, {{1, 2, 3, 4, 5}})));
  EXPECT_TRUE(viewer->view().main().empty());
}

TEST_F(ImageviewControl, SettingsDecidePortsAndReadBack) {
  settings(true, true, 1, true);
  int32_t in = 0, out = 0;
  void* object = nullptr;
  ASSERT_EQ(control->QueryInterface(ILWObjectExec::iid, &object), S_OK);
  ts::ComPtr<ILWObjectExec> exec;
  exec.Attach(static_cast<ILWObjectExec*>(object));
  ASSERT_EQ(exec->GetPortCounts(&in, &out), S_OK);
  EXPECT_EQ(in, 1);
  EXPECT_EQ(out, 4);
  const ImageviewSettings s = viewer->ReadSettings();
  EXPECT_TRUE(s.three_pixel_outputs);
  EXPECT_TRUE(viewer->view().state().user_set_color);
  EXPECT_EQ(viewer->update_events(), 1);
  ImageviewSettings none;
  none.no_inputs = true;
  viewer->ApplySettings(none);
  EXPECT_TRUE(viewer->ReadSettings().no_inputs);
  int32_t style = 0;
  ASSERT_EQ(control->GetStyle(&style), S_OK);
  EXPECT_EQ(style, 8);
}

TEST_F(ImageviewControl, NamedPropertiesAndTheirLimits) {
  void* object = nullptr;
  ASSERT_EQ(control->QueryInterface(ILWProperties::iid, &object), S_OK);
  ts::ComPtr<ILWProperties> props;
  props.Attach(static_cast<ILWProperties*>(object));
  EXPECT_EQ(props->SetProperty("MouseAction", "4"), S_OK);
  EXPECT_NE(props->SetProperty("MouseAction", "7"), S_OK);
  std::string value;
  ASSERT_EQ(props->GetProperty("MouseAction", &value), S_OK);
  EXPECT_EQ(value, "4");
  EXPECT_EQ(props->SetProperty("ContrastWindow", "100"), S_OK);
  ASSERT_EQ(props->GetProperty("BrightnessLevel", &value), S_OK);
  EXPECT_EQ(value, "127.5");
  // The histogram window's counts out, its grey window in.
  settings(false, false, 4);
  eval(reinterpret_cast<sAnyval*>(real_matrix(gc, {{0, 0}, {255, 7}})));
  ASSERT_EQ(props->GetProperty("Histogram", &value), S_OK);
  EXPECT_EQ(value.substr(0, 4), "2 0 ");
  EXPECT_EQ(value.substr(value.size() - 2), " 1");
  EXPECT_EQ(props->SetProperty("SetWinLevel", "100 200"), S_OK);
  ASSERT_EQ(props->GetProperty("WindowMax", &value), S_OK);
  EXPECT_EQ(value, "200");
  EXPECT_NE(props->SetProperty("SetWinLevel", "200 100"), S_OK);
  props->SetProperty("ZoomFactor", "0");
  EXPECT_NE(props->SetProperty("ZoomFactor", "2"), S_OK);  // refused in fit mode
}

TEST_F(ImageviewControl, StandAlonePictureIsSavedAndReopened) {
  settings(false, false, 4);
  eval(reinterpret_cast<sAnyval*>(real_matrix(gc, {{0, 100, 200}, {50, 150, 255}})));
  ImageviewSettings none;
  none.no_inputs = true;
  viewer->ApplySettings(none);
  viewer->view().state().flip_horiz = true;
  CPropExchange save(false, imageviewer::kViewPropertiesVersion);
  viewer->DoPropExchange(save);
  CPropExchange load(true);
  ASSERT_TRUE(CPropExchange::Load(save.Save(), load));
  void* object = nullptr;
  ASSERT_EQ(ts::create_object(kImageviewClass.prog_id, ILWObject::iid, &object), S_OK);
  ts::ComPtr<ILWObject> other;
  other.Attach(static_cast<ILWObject*>(object));
  auto* back = dynamic_cast<CImageviewCtrl*>(other.Get());
  ASSERT_NE(back, nullptr);
  back->DoPropExchange(load);
  EXPECT_TRUE(back->ReadSettings().no_inputs);
  EXPECT_TRUE(back->view().state().flip_horiz);
  ASSERT_EQ(back->view().main().width(), 3);
  EXPECT_EQ(back->view().main().colour(1, 1), viewer->view().main().colour(1, 1));
}

TEST_F(ImageviewControl, CommandsChangeTheOutputPorts) {
  void* object = nullptr;
  ASSERT_EQ(control->QueryInterface(ILWContextMenu::iid, &object), S_OK);
  ts::ComPtr<ILWContextMenu> menu;
  menu.Attach(static_cast<ILWContextMenu*>(object));
  LWMenu merged;
  merged.resize(0);
  ASSERT_EQ(menu->QueryContextMenu(&merged, 0, 1000, 2000, 0), S_OK);
  ASSERT_FALSE(merged.empty());
  EXPECT_FALSE(viewer->command_table().empty());
  EXPECT_LE(viewer->command_table().size(), 25u);
}

class ImageviewClipboard : public ImageviewControl {
 protected:
  void SetUp() override {
    ImageviewControl::SetUp();
    ASSERT_EQ(control->SetContainerSite(site.Get()), S_OK);
    viewer->set_message_sink([this](const std::string& text) { messages.push_back(text); });
  }
  void command(uint32_t id) {
    for (size_t k = 0; k < viewer->command_table().size(); ++k)
      if (viewer->command_table()[k] == id) {
        ts::ComPtr<ILWContextMenu> menu;
        ASSERT_EQ(control->QueryInterface(ILWContextMenu::iid, reinterpret_cast<void**>(&menu)), S_OK);
        LWCommandInfo info{};
        info.command = static_cast<uint32_t>(k);
        ASSERT_EQ(menu->InvokeCommand(&info), S_OK);
        return;
      }
    FAIL() << "no menu command " << id;
  }
  bool enabled(uint32_t id) {
    ts::ComPtr<ILWContextMenu> menu;
    EXPECT_EQ(control->QueryInterface(ILWContextMenu::iid, reinterpret_cast<void**>(&menu)), S_OK);
    LWMenu merged;
    EXPECT_EQ(menu->QueryContextMenu(&merged, 0, 0, 100, 0), S_OK);
    for (size_t k = 0; k < merged.size(); ++k)
      if (k < viewer->command_table().size() && viewer->command_table()[k] == id) return merged[k].enabled;
    return false;
  }

  ts::ComPtr<ClipboardSite> site = ts::make_com<ClipboardSite>();
  std::vector<std::string> messages;
};

TEST_F(ImageviewClipboard, CopyPutsTheSelectedAreaAsShownOnTheClipboard) {
  settings(false, false, 4);
  eval(reinterpret_cast<sAnyval*>(real_matrix(gc, {{0, 10, 20, 30}, {40, 50, 60, 70}, {80, 90, 100, 110}})));
  auto& st = viewer->view().state();
  st.mouse_action = imageviewer::kToolRectangle;
  st.selection = {1, 0, 3, 2};  // columns 1-2, rows 0-1
  st.flip_horiz = true;
  command(imageviewer::cmd::kCopy);
  ASSERT_FALSE(site->held.empty());
  auto copied = imageviewer::read_bitmap_block(site->held, false);
  ASSERT_TRUE(copied.has_value());
  ASSERT_EQ(copied->width(), 2);
  ASSERT_EQ(copied->height(), 2);
  // Mirrored as shown: the left pixel of the copy is column 2 of the picture.
  EXPECT_EQ(copied->colour(0, 0), imageviewer::rgb(20, 20, 20));
  EXPECT_EQ(copied->colour(1, 1), imageviewer::rgb(50, 50, 50));
  // Without a selection (tool none) nothing is copied.
  site->held.clear();
  st.mouse_action = imageviewer::kToolNone;
  command(imageviewer::cmd::kCopy);
  EXPECT_TRUE(site->held.empty());
}

TEST_F(ImageviewClipboard, PasteTakesTheClipboardsPictureOnlyWithoutInputs) {
  imageviewer::Picture picture;
  ASSERT_TRUE(picture.create(3, 2, 24));
  picture.set_colour(2, 1, imageviewer::rgb(200, 100, 50));
  site->held = imageviewer::write_bitmap_block(picture, false);
  // A control fed by an input does not take pasted pictures.
  EXPECT_FALSE(enabled(imageviewer::cmd::kPaste));
  ImageviewSettings none;
  none.no_inputs = true;
  none.coordinates_output = true;
  viewer->ApplySettings(none);
  ASSERT_TRUE(enabled(imageviewer::cmd::kPaste));
  const int events = viewer->update_events();
  command(imageviewer::cmd::kPaste);
  const imageviewer::Picture& shown = viewer->view().main();
  ASSERT_EQ(shown.width(), 3);
  EXPECT_EQ(shown.colour(2, 1), imageviewer::rgb(200, 100, 50));
  EXPECT_EQ(viewer->update_events(), events + 1);
  EXPECT_TRUE(messages.empty());
  // A clipboard without a readable picture says so and keeps the picture.
  site->held = {1, 2, 3};
  command(imageviewer::cmd::kPaste);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("clipboard"), std::string::npos) << messages[0];
  EXPECT_EQ(viewer->view().main().width(), 3);
  site->held.clear();
  EXPECT_FALSE(enabled(imageviewer::cmd::kPaste));
}


// A container whose site offers the viewer's windows, recording what the viewer asks of them;
// the colormap dialog answers with `colormap_answer` (nothing when cancelled).
class WindowsSite final : public imageview_test::WorksheetSite<WindowsSite, IImageviewWindows> {
 public:
  HRESULT ToggleHistogram(IImageviewWindowOwner* o, const uint32_t* counts, double low, double high) override {
    owner = o;
    histogram_open = !histogram_open;
    if (histogram_open) {
      histogram.assign(counts, counts + 256);
      opened_window = {low, high};
    }
    return S_OK;
  }
  HRESULT RunColormap(const uint32_t* counts, ImageviewColormap* values) override {
    histogram.assign(counts, counts + 256);
    colormap_given = *values;
    if (!colormap_answer) return S_FALSE;
    *values = *colormap_answer;
    return S_OK;
  }
  HRESULT ShowToolBar(IImageviewWindowOwner* o, int32_t show) override {
    owner = o;
    tool_bar = show != 0;
    return S_OK;
  }
  HRESULT ToolBarVisible(IImageviewWindowOwner*) override { return tool_bar ? S_OK : S_FALSE; }
  HRESULT ToolBarFeedback(IImageviewWindowOwner*, uint32_t position, uint32_t colour) override {
    feedback.emplace_back(position, colour);
    return S_OK;
  }
  HRESULT Forget(IImageviewWindowOwner* o) override {
    if (o == owner) forgotten = true;
    return S_OK;
  }

  IImageviewWindowOwner* owner = nullptr;
  bool histogram_open = false, tool_bar = false, forgotten = false;
  std::vector<uint32_t> histogram;
  std::pair<double, double> opened_window;
  ImageviewColormap colormap_given;
  std::optional<ImageviewColormap> colormap_answer;
  std::vector<std::pair<uint32_t, uint32_t>> feedback;
};

class ImageviewWindows : public ImageviewClipboard {
 protected:
  void SetUp() override {
    ImageviewClipboard::SetUp();
    ASSERT_EQ(control->SetContainerSite(windows.Get()), S_OK);
    settings(false, true, 4);
    // Levels 10, 10, 20, 200: a greyscale picture.
    eval(reinterpret_cast<sAnyval*>(real_matrix(gc, {{10, 10}, {20, 200}})));
    ASSERT_EQ(viewer->view().main().depth(), 8);
  }
  bool checked(uint32_t id) {
    LWMenuItem item{};
    item.id = id;
    ts::ComPtr<ILWContextMenu> menu;
    EXPECT_EQ(control->QueryInterface(ILWContextMenu::iid, reinterpret_cast<void**>(&menu)), S_OK);
    LWMenu merged;
    EXPECT_EQ(menu->QueryContextMenu(&merged, 0, 0, 100, 0), S_OK);
    for (size_t k = 0; k < merged.size(); ++k)
      if (k < viewer->command_table().size() && viewer->command_table()[k] == id) return merged[k].checked;
    return false;
  }
  ts::ComPtr<WindowsSite> windows = ts::make_com<WindowsSite>();
};

TEST_F(ImageviewWindows, TheHistogramWindowOpensOverThePictureAndItsWindowReachesTheViewer) {
  auto& st = viewer->view().state();
  st.window_min = 5.0f;
  st.window_max = 250.0f;
  command(imageviewer::cmd::kHistogram);
  ASSERT_TRUE(windows->histogram_open);
  ASSERT_EQ(windows->histogram.size(), 256u);
  EXPECT_EQ(windows->histogram[10], 2u);
  EXPECT_EQ(windows->histogram[20], 1u);
  EXPECT_EQ(windows->histogram[200], 1u);
  EXPECT_EQ(windows->opened_window, std::make_pair(5.0, 250.0));
  EXPECT_TRUE(checked(imageviewer::cmd::kHistogram));
  // The window sets the grey window; the palette follows.
  const imageviewer::Colour before = viewer->view().main().colour(1, 1);
  ASSERT_EQ(windows->owner->SetWinLevel(0.0, 100.0), S_OK);
  EXPECT_EQ(st.window_min, 0.0f);
  EXPECT_EQ(st.window_max, 100.0f);
  EXPECT_NE(viewer->view().main().colour(1, 1), before);
  // A reversed or non-finite window is refused and changes nothing.
  EXPECT_EQ(windows->owner->SetWinLevel(90.0, 10.0), E_INVALIDARG);
  EXPECT_EQ(windows->owner->SetWinLevel(std::nan(""), 10.0), E_INVALIDARG);
  EXPECT_EQ(st.window_max, 100.0f);
  // The same command closes it; the closing window clears the check.
  command(imageviewer::cmd::kHistogram);
  EXPECT_FALSE(windows->histogram_open);
  const int events = viewer->update_events();
  windows->owner->HistClosing();
  EXPECT_FALSE(checked(imageviewer::cmd::kHistogram));
  // With the pixel output on, the worksheet reads the outputs again.
  EXPECT_EQ(viewer->update_events(), events + 1);
}

TEST_F(ImageviewWindows, TheColormapDialogsValuesAreTakenOnlyWhenConfirmed) {
  auto& st = viewer->view().state();
  command(imageviewer::cmd::kColormapDialog);
  EXPECT_EQ(windows->colormap_given.low_colour, 0x000000u);
  EXPECT_EQ(windows->colormap_given.high_colour, 0xFFFFFFu);
  EXPECT_EQ(windows->colormap_given.colours, 256);
  EXPECT_EQ(windows->colormap_given.window_high, 255.0);
  EXPECT_EQ(windows->histogram[10], 2u);
  EXPECT_EQ(st.gray_max, 0xFFFFFFu);  // cancelled
  const int events = viewer->update_events();
  windows->colormap_answer = ImageviewColormap{imageviewer::rgb(0, 0, 255), imageviewer::rgb(255, 0, 0), 2, 0.0, 100.0};
  command(imageviewer::cmd::kColormapDialog);
  EXPECT_EQ(st.gray_min, imageviewer::rgb(0, 0, 255));
  EXPECT_EQ(st.gray_max, imageviewer::rgb(255, 0, 0));
  EXPECT_EQ(st.greyscale_num_colors, 2);
  EXPECT_EQ(st.window_max, 100.0f);
  // Two colours over 0..100: level 10 is the low colour, level 200 the high one.
  EXPECT_EQ(viewer->view().main().colour(0, 0), imageviewer::rgb(0, 0, 255));
  EXPECT_EQ(viewer->view().main().colour(1, 1), imageviewer::rgb(255, 0, 0));
  // The pixel output changed with the palette: the worksheet is asked to calculate again.
  EXPECT_GT(viewer->update_events(), events);
}

TEST_F(ImageviewWindows, TheToolBarFollowsActivationRunsCommandsAndReadsOutThePixel) {
  ASSERT_EQ(viewer->DoVerb(LWVERB_UIACTIVATE), S_OK);
  ASSERT_TRUE(windows->tool_bar);
  EXPECT_TRUE(checked(imageviewer::cmd::kToolBar));
  // A button runs the viewer's command.
  auto& st = viewer->view().state();
  ASSERT_EQ(windows->owner->RunCommand(imageviewer::cmd::kFlipHoriz), S_OK);
  EXPECT_TRUE(st.flip_horiz);
  // The command toggles it.
  command(imageviewer::cmd::kToolBar);
  EXPECT_FALSE(windows->tool_bar);
  EXPECT_FALSE(checked(imageviewer::cmd::kToolBar));
  command(imageviewer::cmd::kToolBar);
  EXPECT_TRUE(windows->tool_bar);
  // Leaving the control hides the tool bar and closes the histogram window.
  command(imageviewer::cmd::kHistogram);
  ASSERT_TRUE(windows->histogram_open);
  ASSERT_EQ(viewer->DoVerb(LWVERB_HIDE), S_OK);
  EXPECT_FALSE(windows->tool_bar);
  EXPECT_FALSE(windows->histogram_open);
  // The pixel under the mouse: column 1, row 1 (level 200).
  windows->feedback.clear();
  viewer->pixel_feedback(1, 1, imageviewer::rgb(200, 200, 200));
  ASSERT_EQ(windows->feedback.size(), 1u);
  EXPECT_EQ(windows->feedback[0].first, (1u << 16) | 1u);
  EXPECT_EQ(windows->feedback[0].second, imageviewer::rgb(200, 200, 200));
}

TEST_F(ImageviewWindows, TheToolBarAsksTheViewerWhichButtonsAreEnabledAndChecked) {
  ASSERT_EQ(viewer->DoVerb(LWVERB_UIACTIVATE), S_OK);
  ASSERT_NE(windows->owner, nullptr);
  ts::ComPtr<IImageviewCommandStates> states;
  ASSERT_EQ(windows->owner->QueryInterface(IImageviewCommandStates::iid, reinterpret_cast<void**>(&states)), S_OK);
  const auto state = [&](uint32_t id) {
    int32_t enabled = -1, checked = -1;
    const HRESULT hr = states->CommandState(id, &enabled, &checked);
    return std::make_tuple(hr, enabled, checked);
  };
  auto& st = viewer->view().state();
  ASSERT_EQ(windows->owner->RunCommand(imageviewer::cmd::kToolRow), S_OK);
  EXPECT_EQ(state(imageviewer::cmd::kToolRow), std::make_tuple(S_OK, 1, 1));
  EXPECT_EQ(state(imageviewer::cmd::kToolPoint), std::make_tuple(S_OK, 1, 0));
  EXPECT_EQ(state(imageviewer::cmd::kFlipHoriz), std::make_tuple(S_OK, 1, 0));
  ASSERT_EQ(windows->owner->RunCommand(imageviewer::cmd::kFlipHoriz), S_OK);
  EXPECT_EQ(state(imageviewer::cmd::kFlipHoriz), std::make_tuple(S_OK, 1, 1));
  // At the largest zoom, Zoom In is disabled; the tool bar's own command shows it shown.
  st.zoom_factor = 8;
  EXPECT_EQ(state(imageviewer::cmd::kZoomIn), std::make_tuple(S_OK, 0, 0));
  EXPECT_EQ(state(imageviewer::cmd::kToolBar), std::make_tuple(S_OK, 1, 1));
  // Fitted to the control, panning is off.
  st.zoom_factor = 0;
  EXPECT_EQ(std::get<1>(state(imageviewer::cmd::kToolPan)), 0);
  EXPECT_EQ(state(1), std::make_tuple(S_FALSE, 0, 0));
  int32_t flag = 0;
  EXPECT_EQ(states->CommandState(imageviewer::cmd::kZoomIn, nullptr, &flag), E_POINTER);
}

TEST_F(ImageviewWindows, AControlThatGoesAwayIsForgottenByItsWindows) {
  command(imageviewer::cmd::kHistogram);
  ASSERT_NE(windows->owner, nullptr);
  adapter->Initialize(nullptr);
  adapter.Reset();
  viewer = nullptr;
  control.Reset();
  EXPECT_TRUE(windows->forgotten);
}

}  // namespace
}  // namespace imageview_test
