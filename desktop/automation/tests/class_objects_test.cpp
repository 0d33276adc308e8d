// The program's classes in the process's class table: every creator of the application class
// gets the one application object, the worksheet class makes a new untitled worksheet that
// needs saving, neither can be aggregated, and both go with the automation host.
#include <gtest/gtest.h>

#include "automation_fixture.h"
#include "desktop/application_object.h"
#include "desktop/automation_events.h"
#include "desktop/class_objects.h"
#include "platform/bstr.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "platform/connection_point.h"

namespace tsauto {
namespace {

class ClassObjects : public AutomationFixture {
 protected:
  int32_t sheet_count() {
    int32_t n = -1;
    EXPECT_EQ(worksheets()->get_Count(&n), S_OK);
    return n;
  }
};

// An object that could be an aggregate's outer one.
class Outer final : public ts::ComObject<Outer, IConnectionPointContainer> {
 public:
  HRESULT EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
  HRESULT FindConnectionPoint(REFIID, IConnectionPoint**) override { return E_NOTIMPL; }
};

TEST_F(ClassObjects, EveryCreatorOfTheApplicationGetsTheOneObject) {
  ts::ComPtr<ITessaryApplication> first, second;
  ASSERT_EQ(ts::create_object(kApplicationProgId, IID_ITessaryApplication, reinterpret_cast<void**>(first.ReleaseAndGetAddressOf())), S_OK);
  ASSERT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_ITessaryApplication,
                             reinterpret_cast<void**>(second.ReleaseAndGetAddressOf())),
            S_OK);
  EXPECT_EQ(first.Get(), static_cast<ITessaryApplication*>(&CTSAppObj::instance()));
  EXPECT_EQ(second.Get(), first.Get());
  ts::ComPtr<IConnectionPointContainer> events;
  EXPECT_EQ(ts::create_object(kApplicationProgId, IID_IConnectionPointContainer, reinterpret_cast<void**>(events.ReleaseAndGetAddressOf())), S_OK);
  EXPECT_TRUE(events);

  struct Refused {
    bool aggregated;
    IID iid;
    HRESULT answer;
  };
  const ts::ComPtr<Outer> outer = ts::make_com<Outer>();
  for (const Refused& r : {Refused{true, IID_IUnknown, CLASS_E_NOAGGREGATION}, Refused{false, IID_IClassFactory, E_NOINTERFACE}}) {
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(CLSID_Application, r.aggregated ? static_cast<IUnknown*>(outer.Get()) : nullptr, CLSCTX_INPROC_SERVER,
                               r.iid, &object),
              r.answer);
    EXPECT_EQ(object, nullptr);
  }
}

TEST_F(ClassObjects, TheWorksheetClassMakesANewUntitledWorksheetThatNeedsSaving) {
  const int32_t before = sheet_count();
  ts::ComPtr<ITessaryWorksheet> sheet;
  ASSERT_EQ(ts::create_object(kWorksheetProgId, IID_ITessaryWorksheet, reinterpret_cast<void**>(sheet.ReleaseAndGetAddressOf())), S_OK);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet_count(), before + 1);
  VARIANT_BOOL needs = VARIANT_FALSE;
  ASSERT_EQ(sheet->get_NeedsSave(&needs), S_OK);
  EXPECT_NE(needs, VARIANT_FALSE);
  ts::Bstr path;
  ASSERT_EQ(sheet->get_FullName(&path), S_OK);
  EXPECT_EQ(path.utf8(), "");
  // Its name is its title as its window shows it, and the collection finds it by that name.
  ts::Bstr name;
  ASSERT_EQ(sheet->get_Name(&name), S_OK);
  EXPECT_EQ(name.utf8().rfind("Untitled-", 0), 0u) << name.utf8();
  ts::ComPtr<ITessaryWorksheet> found;
  ASSERT_EQ(worksheets()->Item(ts::Variant(name.utf8().c_str()), &found), S_OK);
  ts::Bstr found_name;
  ASSERT_EQ(found->get_Name(&found_name), S_OK);
  EXPECT_EQ(found_name.utf8(), name.utf8());
  // The creator's interface is the one asked for; an aggregate makes nothing.
  ts::ComPtr<IConnectionPointContainer> events;
  ASSERT_EQ(CoCreateInstance(CLSID_Worksheet, nullptr, CLSCTX_INPROC_SERVER, IID_IConnectionPointContainer,
                             reinterpret_cast<void**>(events.ReleaseAndGetAddressOf())),
            S_OK);
  ts::ComPtr<IConnectionPoint> point;
  EXPECT_EQ(events->FindConnectionPoint(DIID__IWorksheetEvents, &point), S_OK);
  EXPECT_EQ(sheet_count(), before + 2);
  const ts::ComPtr<Outer> outer = ts::make_com<Outer>();
  void* object = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_Worksheet, outer.Get(), CLSCTX_INPROC_SERVER, IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(sheet_count(), before + 2);
}

TEST_F(ClassObjects, TheClassesGoWithTheAutomationHost) {
  host_.reset();
  for (const char* prog_id : {kApplicationProgId, kWorksheetProgId}) {
    void* object = nullptr;
    EXPECT_TRUE(FAILED(ts::create_object(prog_id, IID_IUnknown, &object))) << prog_id;
    EXPECT_EQ(object, nullptr);
  }
}

}  // namespace
}  // namespace tsauto
