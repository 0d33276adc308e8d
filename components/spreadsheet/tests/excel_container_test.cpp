// The spreadsheet component in its containers: the data-flow application bounds the ports at
// four, and a container of an older generation gets the version 1.0 fields.
#include <gtest/gtest.h>

#include "compbase/prop_exchange.h"
#include "excel_test_support.h"
#include "spreadsheet/range_pages.h"
#include "testsupport/scoped_home.h"

namespace {

using spreadsheet::CLWExcelCtrl;

class FakeSite final : public ILWContainer, public ILWContainer2 {
 public:
  FakeSite(CLSID clsid, uint32_t generation) : clsid_(clsid), generation_(generation) {}
  HRESULT QueryInterface(REFIID riid, void** out) override {
    *out = nullptr;
    if (riid == ILWContainer2::iid) *out = static_cast<ILWContainer2*>(this);
    else if (riid == ILWContainer::iid || riid == IUnknown::iid) *out = static_cast<ILWContainer*>(this);
    else return E_NOINTERFACE;
    return S_OK;
  }
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  HRESULT GetApp(ILWApp** app) override {
    *app = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT GetVersion(int32_t* version) override {
    *version = 0;
    return S_OK;
  }
  HRESULT GetClassID(CLSID* clsid) override {
    *clsid = clsid_;
    return S_OK;
  }
  HRESULT GetFileVersion(uint32_t* version) override {
    *version = generation_;
    return S_OK;
  }

 private:
  CLSID clsid_;
  uint32_t generation_;
};

class ExcelContainer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(spreadsheet::create_excel_ctrl(nullptr, ILWObject::iid, reinterpret_cast<void**>(&object)), S_OK);
    ctrl = CLWExcelCtrl::FromLWObject(object.Get());
  }
  void TearDown() override { object->SetContainerSite(nullptr); }
  ts::testing::ScopedHome home{TS_BUILD_HOME};
  // The sites outlive the control, which lets its site go at the end.
  FakeSite dataflow{CLSID_LinkweaverContainer, 31100};
  FakeSite older{CLSID_TsryContainer, 30800};
  FakeSite newer{CLSID_TsryContainer, 31100};
  ts::ComPtr<ILWObject> object;
  CLWExcelCtrl* ctrl = nullptr;
};

TEST_F(ExcelContainer, TheDataflowApplicationStopsAtFourPorts) {
  ASSERT_EQ(object->SetContainerSite(&dataflow), S_OK);
  for (int i = 0; i < 6; ++i) {
    ctrl->OnAddinput();
    ctrl->OnAddoutput();
  }
  int32_t inputs = 0, outputs = 0;
  ctrl->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(inputs, 4);
  EXPECT_EQ(outputs, 4);
  EXPECT_EQ(ctrl->input_ranges().size(), 4u);

  spreadsheet::CRangePage page(spreadsheet::INPUT_ARRAY);
  ASSERT_TRUE(page.OnPropInit(ctrl));
  page.OnInitDialog();
  std::string message;
  EXPECT_FALSE(page.OnCountChanged("5", message));
  EXPECT_TRUE(message.empty());  // refused without a message
  EXPECT_EQ(page.count(), 4u);
  EXPECT_EQ(page.HelpTopic(), "LinkweaverExcel_component_properties_input.html");
}

TEST_F(ExcelContainer, AnOlderContainerGetsTheVersionOneFields) {
  ASSERT_EQ(object->SetContainerSite(&older), S_OK);
  ctrl->SetNumInputs(2);
  ctrl->SetInputRanges({"A1", "B1"});
  CPropExchange save(false, spreadsheet::kExcelVersion);
  ctrl->DoPropExchange(save);
  EXPECT_EQ(ctrl->version(), spreadsheet::kExcelVersion1);
  bool has_archive = false, has_list = false;
  for (const auto& [name, value] : save.properties()) {
    has_archive = has_archive || name == "ExcelArchive";
    has_list = has_list || name == "InputCells";
  }
  EXPECT_TRUE(has_archive);
  EXPECT_FALSE(has_list);

  ts::ComPtr<ILWObject> other;
  ASSERT_EQ(spreadsheet::create_excel_ctrl(nullptr, ILWObject::iid, reinterpret_cast<void**>(&other)), S_OK);
  CLWExcelCtrl* loaded = CLWExcelCtrl::FromLWObject(other.Get());
  CPropExchange load(true);
  ASSERT_TRUE(CPropExchange::Load(save.Save(), load));
  loaded->DoPropExchange(load);
  EXPECT_EQ(loaded->version(), spreadsheet::kExcelVersion1);
  EXPECT_EQ(loaded->input_ranges(), (std::vector<std::string>{"A1", "B1", "A3", "A4", "A5", "A6", "A7", "A8"}));
  EXPECT_EQ(loaded->output_ranges().size(), 8u);
  EXPECT_TRUE(loaded->data_sizes().empty());  // the unset sizes are left out
  int32_t inputs = 0, outputs = 0;
  loaded->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(inputs, 2);

  // Every exchange starts at 9.0 again: a newer container gets the property list.
  object->SetContainerSite(&newer);
  CPropExchange again(false, spreadsheet::kExcelVersion);
  ctrl->DoPropExchange(again);
  EXPECT_EQ(ctrl->version(), spreadsheet::kExcelVersion);
}

}  // namespace
