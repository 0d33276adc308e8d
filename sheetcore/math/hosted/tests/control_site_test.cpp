// The site a hosted control is given: the container's interfaces under one identity, the
// services the attached application host offers every site, and a site the control keeps after its item is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lwfc/ambient_numbers.h"
#include "lwfc/control_interfaces.h"
#include "platform/com_object.h"
#include "plot3d/plot_window_services.h"
#include "sheetcore/application_host.h"
#include "sheetcore/site_services.h"
#include "sheetmath/component_item.h"
#include "sheetmath/control_site_services.h"
#include "testsupport/com_faces.h"

namespace {

struct ISiteTestService : IUnknown {
  static constexpr IID iid = ts::make_guid("5D0C7B31-8E2A-4F69-A1D4-3C9E6B2F7A10");
};

class SiteTestService final : public ts::ComObject<SiteTestService, ISiteTestService> {};

// A control that keeps the site it is given.
class SiteKeeper final : public ts::ComObject<SiteKeeper, ILWObject> {
 public:
  HRESULT SetContainerSite(ILWContainer* given) override {
    site = given;
    return S_OK;
  }
  HRESULT GetContainerSite(ILWContainer** out) override { return site.CopyTo(out); }
  HRESULT GetStyle(int32_t* style) override {
    *style = 0;
    return S_OK;
  }
  HRESULT GetIcon(uint32_t*) override { return E_NOTIMPL; }
  HRESULT GetName(char*, uint32_t) override { return E_NOTIMPL; }

  ts::ComPtr<ILWContainer> site;
};

class ControlSiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    item.reset(CLWItem::host_made_control(static_cast<ILWObject*>(control.Get()), "Test.SiteKeeper"));
    ASSERT_TRUE(item);
    ASSERT_TRUE(control->site);
  }

  HRESULT answer(REFIID iid, IUnknown* identity) {
    return ts::testing::expect_face(control->site.Get(), iid, identity);
  }

  HeadlessApplicationHost host;
  ScopedApplicationHost attached{host};
  ts::ComPtr<SiteKeeper> control = ts::make_com<SiteKeeper>();
  std::unique_ptr<CLWItem> item;
};

TEST_F(ControlSiteTest, AnswersTheContainerInterfacesAndTheRegisteredServices) {
  ts::ComPtr<IUnknown> site;
  ASSERT_EQ(control->site.QueryInterface(site), S_OK);
  for (const IID& iid : {IUnknown::iid, ILWContainer::iid, ILWItemContainer::iid, ILWApp::iid,
                         ILWContainer2::iid, plot3d::IPlot3DRegionMessage::iid, ILWAmbientNumbers::iid})
    EXPECT_EQ(answer(iid, site.Get()), S_OK) << ts::format_guid(iid);
  EXPECT_EQ(answer(ILWObject::iid, site.Get()), E_NOINTERFACE);
  EXPECT_EQ(answer(ISiteTestService::iid, site.Get()), E_NOINTERFACE);
  EXPECT_EQ(control->site->QueryInterface(ILWApp::iid, nullptr), E_POINTER);

  // An offered service is the service's own object, not the site.
  const ts::ComPtr<SiteTestService> service = ts::make_com<SiteTestService>();
  host.site_services()->offer(ISiteTestService::iid, static_cast<ISiteTestService*>(service.Get()));
  ts::ComPtr<IUnknown> service_identity;
  ASSERT_EQ(ts::ComPtr<ISiteTestService>(service).QueryInterface(service_identity), S_OK);
  EXPECT_EQ(answer(ISiteTestService::iid, service_identity.Get()), S_OK);

  // The services are the attached host's: another host offers none of them.
  {
    HeadlessApplicationHost other;
    ScopedApplicationHost attach_other(other);
    EXPECT_EQ(answer(ISiteTestService::iid, service_identity.Get()), E_NOINTERFACE);
  }
  EXPECT_EQ(answer(ISiteTestService::iid, service_identity.Get()), S_OK);
}

TEST_F(ControlSiteTest, WithoutARegionTheSiteGivesNoNumberSettings) {
  ts::ComPtr<ILWAmbientNumbers> numbers;
  ASSERT_EQ(control->site.QueryInterface(numbers), S_OK);
  int64_t v = 7;
  EXPECT_EQ(numbers->GetAmbient(750, &v), E_FAIL);
  EXPECT_EQ(numbers->GetAmbient(765, &v), E_FAIL);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(numbers->GetAmbient(100, &v), DISP_E_MEMBERNOTFOUND);
  item.reset();  // a site its control keeps after the item went
  EXPECT_EQ(numbers->GetAmbient(755, &v), E_FAIL);
}

// The help the program offers its controls, answering as a program whose help is or is not
// installed.
class RecordingHelp final : public ts::ComObject<RecordingHelp, IControlHelp> {
 public:
  HRESULT ShowHelpTopic(const char* topic) override {
    topics.emplace_back(topic);
    return installed ? S_OK : E_FAIL;
  }
  std::vector<std::string> topics;
  bool installed = true;
};

// A control's help request, made through its container's application object, reaches the help
// the program offers, with the control's topic and the help's answer.
TEST_F(ControlSiteTest, AHelpRequestGoesToTheProgramsHelp) {
  ts::ComPtr<ILWApp> app;
  ASSERT_EQ(control->site->GetApp(app.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_TRUE(app);
  EXPECT_EQ(app->ShowHelpTopic("inputs_outputs_tab.html"), E_NOTIMPL) << "no help offered";
  const ts::ComPtr<RecordingHelp> help = ts::make_com<RecordingHelp>();
  host.site_services()->offer(IControlHelp::iid, static_cast<IControlHelp*>(help.Get()));
  EXPECT_EQ(app->ShowHelpTopic("inputs_outputs_tab.html"), S_OK);
  help->installed = false;
  EXPECT_EQ(app->ShowHelpTopic("other.html"), E_FAIL) << "the help's failure is the caller's";
  EXPECT_EQ(app->ShowHelpTopic(nullptr), E_POINTER);
  EXPECT_EQ(help->topics, (std::vector<std::string>{"inputs_outputs_tab.html", "other.html"}));
  host.site_services()->offer(IControlHelp::iid, nullptr);
}

TEST_F(ControlSiteTest, ASiteKeptByItsControlOutlivesTheItem) {
  item.reset();
  ASSERT_TRUE(control->site);
  ts::ComPtr<ILWItemContainer> items;
  ts::ComPtr<plot3d::IPlot3DRegionMessage> messages;
  ASSERT_EQ(control->site.QueryInterface(items), S_OK);
  ASSERT_EQ(control->site.QueryInterface(messages), S_OK);
  LWItemInfo info{};
  EXPECT_EQ(items->GetItemInfo(nullptr, &info), S_OK);
  EXPECT_EQ(items->NotifyChanged(nullptr, LWCHANGE_SIZE), S_OK);  // told to no item
  EXPECT_EQ(messages->ShowRegionMessage("shown nowhere"), S_FALSE);
  items.Reset();
  messages.Reset();
  control->site.Reset();  // the last reference: the site goes
}

}  // namespace
