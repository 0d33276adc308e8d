// The image viewer's insertion wizard as a container runs it: its page shown through the view the
// program sets, Finish handing back the viewer's class and the page's settings reaching the new
// viewer, Cancel handing back nothing; and its place in the worksheet's list of components.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controlbase/component_choices.h"
#include "controlbase/registration.h"
#include "imageview_control.h"
#include "imageview_identity.h"
#include "imageview_test_sites.h"
#include "imageview_wizard.h"
#include "imageviewer/bitmap_block.h"
#include "lwfc/exec_interfaces.h"
#include "platform/class_table.h"
#include "testsupport/window_services.h"

extern "C" void TsxPicturePageEnabling(const imageviewer::PictureWizardChoices* choices,
                                       imageviewer::PictureWizardEnabling* enabling);

namespace imageview_test {
namespace {

using imageviewer::PictureWizardChoices;
using imageviewer::PictureWizardSteps;
using PageScript = std::function<bool(PictureWizardSteps&)>;

// An object of another kind, which the wizard leaves alone.
class OtherObject final : public ts::ComObject<OtherObject, ILWObject> {
 public:
  HRESULT SetContainerSite(ILWContainer*) override { return S_OK; }
  HRESULT GetContainerSite(ILWContainer**) override { return E_NOTIMPL; }
  HRESULT GetStyle(int32_t* style) override {
    *style = 0;
    return S_OK;
  }
  HRESULT GetIcon(uint32_t*) override { return E_NOTIMPL; }
  HRESULT GetName(char*, uint32_t) override { return E_NOTIMPL; }
};

class ImageviewWizard : public ::testing::Test {
 protected:
  void SetUp() override {
    void* made = nullptr;
    ASSERT_EQ(ts::create_object(kImageviewWizardClass.prog_id, ILWWizard::iid, &made), S_OK);
    wizard.Attach(static_cast<ILWWizard*>(made));
    // The program's page, as the container lends it.
    ts::testing::lend_to_wizard(wizard.Get(), imageviewer::PictureWizardWindows{[this](PictureWizardSteps& steps) {
                                  return script(steps);
                                }});
  }

  // The viewer the container makes of the class the wizard handed back, sited on `site`.
  CImageviewCtrl* make_viewer(const CLSID& clsid, ILWContainer* site) {
    void* made = nullptr;
    EXPECT_EQ(ts::create_object(ts::format_guid(clsid), ILWObject::iid, &made), S_OK);
    object.Attach(static_cast<ILWObject*>(made));
    if (!object) return nullptr;
    if (site != nullptr) EXPECT_EQ(object->SetContainerSite(site), S_OK);
    return dynamic_cast<CImageviewCtrl*>(object.Get());
  }
  // Runs the wizard with the page finished on `choices`; the viewer made and set up after.
  CImageviewCtrl* insert(const PictureWizardChoices& choices, ILWContainer* site = nullptr) {
    script = [choices](PictureWizardSteps& steps) {
      steps.set_choices(choices);
      return true;
    };
    CLSID clsid{};
    EXPECT_EQ(wizard->InvokeWizard(0, &clsid), S_OK);
    EXPECT_EQ(clsid, kImageviewClass.clsid);
    CImageviewCtrl* viewer = make_viewer(clsid, site);
    if (viewer == nullptr) return nullptr;
    EXPECT_EQ(wizard->PreInitObject(object.Get()), S_OK);
    EXPECT_EQ(wizard->PostInitObject(object.Get()), S_OK);
    return viewer;
  }

  ts::ComPtr<ILWWizard> wizard;
  ts::ComPtr<ILWObject> object;
  PageScript script;
};

TEST_F(ImageviewWizard, ThePageOpensWithNoOutputsAndTheThreePortBoxesHiddenInAWorksheet) {
  int shown = 0;
  script = [&](PictureWizardSteps& steps) {
    ++shown;
    EXPECT_EQ(steps.choices(), PictureWizardChoices{});
    const auto e = steps.enabling();
    EXPECT_TRUE(e.input_models);
    EXPECT_FALSE(e.output_models);
    EXPECT_FALSE(e.three_inputs_shown);
    EXPECT_FALSE(e.three_outputs_shown);
    // A click re-runs the enabling.
    PictureWizardChoices c = steps.choices();
    c.no_input = true;
    c.output_picture = true;
    steps.set_choices(c);
    EXPECT_FALSE(steps.enabling().input_models);
    EXPECT_TRUE(steps.enabling().output_models);
    return false;
  };
  CLSID clsid{};
  EXPECT_EQ(wizard->InvokeWizard(0, &clsid), S_FALSE);
  EXPECT_EQ(shown, 1);
}

TEST_F(ImageviewWizard, CancelOrNoWindowHandsBackNoClass) {
  script = [](PictureWizardSteps& steps) {
    PictureWizardChoices c;
    c.output_selection = true;
    steps.set_choices(c);
    return false;
  };
  CLSID clsid{};
  EXPECT_EQ(wizard->InvokeWizard(0, &clsid), S_FALSE);
  EXPECT_EQ(clsid, CLSID{});
  // A container that lends no window, or lends the table without the page.
  ts::testing::lend_to_wizard(wizard.Get(), imageviewer::PictureWizardWindows{});
  EXPECT_EQ(wizard->InvokeWizard(0, &clsid), S_FALSE);
  EXPECT_EQ(clsid, CLSID{});
  ts::ComPtr<ILWWizardServices> lending;
  ASSERT_EQ(wizard->QueryInterface(ILWWizardServices::iid, reinterpret_cast<void**>(lending.ReleaseAndGetAddressOf())), S_OK);
  ASSERT_EQ(lending->SetWizardServices(nullptr), S_OK);
  EXPECT_EQ(wizard->InvokeWizard(0, &clsid), S_FALSE);
  EXPECT_EQ(clsid, CLSID{});
  EXPECT_EQ(wizard->InvokeWizard(0, nullptr), E_POINTER);
}

TEST_F(ImageviewWizard, FinishGivesTheNewViewerItsModelsOutputsAndPorts) {
  PictureWizardChoices c;
  c.input_model = 2;  // HSV
  c.output_picture = true;
  c.output_model = 1;  // RGB
  c.output_selection = true;
  CImageviewCtrl* viewer = insert(c);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->ReadSettings(), (ImageviewSettings{2, false, 1, true, true, false, false}));
  EXPECT_EQ(viewer->input_port_count(), 1);
  int32_t inputs = 0, outputs = 0;
  ts::ComPtr<ILWObjectExec> exec;
  ASSERT_EQ(object->QueryInterface(ILWObjectExec::iid, reinterpret_cast<void**>(&exec)), S_OK);
  ASSERT_EQ(exec->GetPortCounts(&inputs, &outputs), S_OK);
  EXPECT_EQ(inputs, 1);
  EXPECT_EQ(outputs, 2);  // coordinates, then one pixel port
  EXPECT_TRUE(viewer->view().state().user_set_color);
  EXPECT_GE(viewer->update_events(), 1);
}

TEST_F(ImageviewWizard, ThreeInputsAndThreePixelOutputsSetThePortCounts) {
  PictureWizardChoices c;
  c.input_model = 1;
  c.three_inputs = true;
  c.output_picture = true;
  c.three_outputs = true;
  CImageviewCtrl* viewer = insert(c);
  ASSERT_NE(viewer, nullptr);
  const ImageviewSettings s = viewer->ReadSettings();
  EXPECT_TRUE(s.three_inputs);
  EXPECT_TRUE(s.three_pixel_outputs);
  EXPECT_EQ(viewer->input_port_count(), 3);
}

TEST_F(ImageviewWizard, NoInputTakesTheClipboardsPictureIntoTheNewViewer) {
  imageviewer::Picture picture;
  ASSERT_TRUE(picture.create(3, 2, 24));
  picture.set_colour(2, 1, imageviewer::rgb(200, 100, 50));
  auto site = ts::make_com<ClipboardSite>();
  site->held = imageviewer::write_bitmap_block(picture, false);
  PictureWizardChoices c;
  c.no_input = true;
  CImageviewCtrl* viewer = insert(c, site.Get());
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->input_port_count(), 0);
  int32_t style = 0;
  ASSERT_EQ(object->GetStyle(&style), S_OK);
  EXPECT_EQ(style, 8);
  ASSERT_EQ(viewer->view().main().width(), 3);
  EXPECT_EQ(viewer->view().main().colour(2, 1), imageviewer::rgb(200, 100, 50));
}

TEST_F(ImageviewWizard, NoInputWithAnEmptyClipboardLeavesAnEmptyPictureAndSaysNothing) {
  auto site = ts::make_com<ClipboardSite>();
  std::vector<std::string> messages;
  PictureWizardChoices c;
  c.no_input = true;
  script = [c](PictureWizardSteps& steps) {
    steps.set_choices(c);
    return true;
  };
  CLSID clsid{};
  ASSERT_EQ(wizard->InvokeWizard(0, &clsid), S_OK);
  CImageviewCtrl* viewer = make_viewer(clsid, site.Get());
  ASSERT_NE(viewer, nullptr);
  viewer->set_message_sink([&](const std::string& text) { messages.push_back(text); });
  ASSERT_EQ(wizard->PostInitObject(object.Get()), S_OK);
  EXPECT_EQ(viewer->input_port_count(), 0);
  EXPECT_TRUE(viewer->view().main().empty());
  EXPECT_TRUE(messages.empty());
}

TEST_F(ImageviewWizard, AnObjectOfAnotherKindIsLeftUnconfigured) {
  auto other = ts::make_com<OtherObject>();
  EXPECT_EQ(wizard->PostInitObject(other.Get()), S_FALSE);
  EXPECT_EQ(wizard->PostInitObject(nullptr), E_POINTER);
}

TEST(ImageviewPageEnabling, TheSheetsEntryEnablesThePageAsTheWizardDoes) {
  struct Case {
    bool no_input, output_picture;
    bool input_models, output_models;
  } cases[] = {
      {false, false, true, false},
      {true, false, false, false},
      {false, true, true, true},
      {true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "no input " << c.no_input << ", output picture " << c.output_picture);
    PictureWizardChoices choices;
    choices.no_input = c.no_input;
    choices.output_picture = c.output_picture;
    imageviewer::PictureWizardEnabling e;
    TsxPicturePageEnabling(&choices, &e);
    EXPECT_EQ(e.input_models, c.input_models);
    EXPECT_EQ(e.three_inputs_enabled, c.input_models);
    EXPECT_EQ(e.output_models, c.output_models);
    EXPECT_EQ(e.three_outputs_enabled, c.output_models);
    // Not the data-flow program: the three-port boxes are hidden.
    EXPECT_FALSE(e.three_inputs_shown);
    EXPECT_FALSE(e.three_outputs_shown);
  }
  // Nothing to answer into: nothing happens.
  TsxPicturePageEnabling(nullptr, nullptr);
}

TEST(ImageviewRegistration, TheWorksheetListsTheViewerThroughItsWizard) {
  EXPECT_TRUE(TsxHasWizardKey(kImageviewWizardClass.prog_id));
  EXPECT_FALSE(TsxHasWizardKey(kImageviewClass.prog_id));
  const std::vector<ComponentChoice> choices = list_registered_components(ComponentHost::worksheet, 100);
  const auto viewer = std::find_if(choices.begin(), choices.end(),
                                   [](const ComponentChoice& c) { return c.display == NAME_Imageview; });
  ASSERT_NE(viewer, choices.end());
  EXPECT_EQ(viewer->prog_id, kImageviewWizardClass.prog_id);
  EXPECT_TRUE(viewer->has_wizard);
  EXPECT_EQ(std::count_if(choices.begin(), choices.end(),
                          [](const ComponentChoice& c) { return c.prog_id == kImageviewClass.prog_id; }),
            0);
}

}  // namespace
}  // namespace imageview_test
