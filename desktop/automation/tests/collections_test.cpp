// The collections, windows and regions: look-ups by position, name and tag, snapshots,
// enumerators, and objects that outlive what they name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "automation_fixture.h"
#include "desktop/application_object.h"
#include "desktop/automation_collections.h"
#include "desktop/region_object.h"
#include "desktop/window_object.h"
#include "platform/bstr.h"
#include "platform/error_info.h"

namespace tsauto {
namespace {

std::string name_of(ITessaryWorksheet* sheet) {
  ts::Bstr name;
  EXPECT_EQ(sheet->get_Name(&name), S_OK);
  return name.utf8();
}

// Everything an enumerator yields, one at a time.
std::vector<ts::Variant> enumerated(IUnknown* unknown) {
  ts::ComPtr<IEnumVARIANT> e;
  EXPECT_EQ(unknown->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(e.ReleaseAndGetAddressOf())), S_OK);
  std::vector<ts::Variant> items;
  ts::Variant item;
  uint32_t fetched = 0;
  while (e->Next(1, &item, &fetched) == S_OK && fetched == 1) items.push_back(item);
  return items;
}

using Collections = AutomationFixture;

TEST_F(Collections, WorksheetsAreFoundByPositionAndByNameAndTheCollectionIsASnapshot) {
  const std::string first = copy_of(TS_AUTOMATION_SHEET, "Alpha.tsd");
  const std::string second = copy_of(TS_AUTOMATION_SHEET, "2.tsd");
  const std::string third = copy_of(TS_AUTOMATION_SHEET, "gamma.tsd");
  for (const std::string& p : {first, second, third}) ASSERT_TRUE(open(p));
  ts::ComPtr<ITessaryWorksheets> sheets = worksheets();
  int32_t count = 0;
  ASSERT_EQ(sheets->get_Count(&count), S_OK);
  EXPECT_EQ(count, 3);
  struct Case {
    const char* what;
    ts::Variant index;
    HRESULT expected;
    const char* name;
  };
  ts::Variant empty;
  const Case cases[] = {
      {"position 0", ts::Variant(int32_t{0}), S_OK, "Alpha.tsd"},
      {"an empty index is 0", empty, S_OK, "Alpha.tsd"},
      {"a double rounds", ts::Variant(1.6), S_OK, "gamma.tsd"},
      {"a name in other case", ts::Variant("ALPHA.TSD"), S_OK, "Alpha.tsd"},
      {"a name that looks like a number", ts::Variant("2.tsd"), S_OK, "2.tsd"},
      {"the string 2 is a name, not a position", ts::Variant("2"), TS_E_NO_ELEMENT, nullptr},
      {"position Count", ts::Variant(int32_t{3}), TS_E_NO_ELEMENT, nullptr},
      {"position -1", ts::Variant(int32_t{-1}), TS_E_NO_ELEMENT, nullptr},
  };
  for (const Case& c : cases) {
    ts::ComPtr<ITessaryWorksheet> sheet;
    EXPECT_EQ(sheets->Item(c.index, &sheet), c.expected) << c.what;
    if (c.name != nullptr && sheet) EXPECT_EQ(name_of(sheet.Get()), c.name) << c.what;
    if (c.expected == TS_E_NO_ELEMENT) EXPECT_NE(error_text().find("no element"), std::string::npos) << c.what;
  }
  // Opening a worksheet that is open gives it again; Add makes a new one the old snapshot misses.
  ts::ComPtr<ITessaryWorksheet> again, added;
  ASSERT_EQ(sheets->Open(ts::Bstr(first).get(), &again), S_OK);
  ts::ComPtr<ITessaryWorksheet> at0;
  sheets->Item(ts::Variant(int32_t{0}), &at0);
  EXPECT_EQ(again.Get(), at0.Get());
  ASSERT_EQ(sheets->Add(&added), S_OK);
  sheets->get_Count(&count);
  EXPECT_EQ(count, 3);
  worksheets()->get_Count(&count);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(sheets->Remove(ts::Variant(int32_t{0})), E_NOTIMPL);
  EXPECT_EQ(host_->documents().size(), 4u);

  ts::ComPtr<IUnknown> e;
  ASSERT_EQ(sheets->get__NewEnum(&e), S_OK);
  const std::vector<ts::Variant> items = enumerated(e.Get());
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[2].vt, VT_DISPATCH);
  ts::ComPtr<ITessaryWorksheet> last;
  items[2].pdispVal->QueryInterface(IID_ITessaryWorksheet, reinterpret_cast<void**>(last.ReleaseAndGetAddressOf()));
  EXPECT_EQ(name_of(last.Get()), "gamma.tsd");

  ts::ComPtr<ITessaryWorksheet> missing;
  EXPECT_EQ(sheets->Open(ts::Bstr(folder() + "/missing.tsd").get(), &missing), TS_E_CANNOT_OPEN);
  EXPECT_NE(error_text().find("cannot be opened"), std::string::npos);
  EXPECT_FALSE(missing);
}

TEST_F(Collections, RegionsAreFoundByPositionAndTagAndAGoneRegionSaysSo) {
  ts::ComPtr<ITessaryWorksheet> sheet = open_inputs();
  ASSERT_TRUE(sheet);
  ts::ComPtr<ITessaryRegions> regions;
  ASSERT_EQ(sheet->get_Regions(&regions), S_OK);
  int32_t count = 0;
  ASSERT_EQ(regions->get_Count(&count), S_OK);
  ASSERT_EQ(count, 5);
  ts::ComPtr<ITessaryRegion> second;
  ASSERT_EQ(regions->Item(ts::Variant(int32_t{1}), &second), S_OK);
  int32_t type = -1, x = -1, y = -1;
  EXPECT_EQ(second->get_Type(&type), S_OK);
  EXPECT_EQ(type, EQRGN);
  EXPECT_EQ(second->get_X(&x), S_OK);
  EXPECT_EQ(second->get_Y(&y), S_OK);
  ts::ComPtr<ITessaryRegion> first;
  regions->Item(ts::Variant(int32_t{0}), &first);
  int32_t first_y = -1;
  first->get_Y(&first_y);
  EXPECT_LT(first_y, y);
  ts::Bstr tag;
  EXPECT_EQ(second->get_Tag(&tag), S_OK);
  EXPECT_EQ(tag.get(), nullptr);
  ASSERT_EQ(static_cast<CTSRegionObj*>(second.Get())->put_Tag(ts::Bstr("span").get()), S_OK);
  EXPECT_EQ(second->get_Tag(&tag), S_OK);
  EXPECT_EQ(tag.utf8(), "span");
  ts::ComPtr<ITessaryWorksheet> parent;
  EXPECT_EQ(second->get_Parent(&parent), S_OK);
  EXPECT_EQ(parent.Get(), sheet.Get());

  struct Case {
    const char* what;
    ts::Variant index;
    HRESULT expected;
    ITessaryRegion* region;
  };
  const Case cases[] = {
      {"by tag", ts::Variant("span"), S_OK, second.Get()},
      {"a string that is a position", ts::Variant("0"), S_OK, first.Get()},
      {"no tag, no number", ts::Variant("no such tag"), DISP_E_TYPEMISMATCH, nullptr},
      {"position Count", ts::Variant(count), TS_E_NO_ELEMENT, nullptr},
      {"position -1", ts::Variant(int32_t{-1}), TS_E_NO_ELEMENT, nullptr},
  };
  for (const Case& c : cases) {
    ts::ComPtr<ITessaryRegion> found;
    EXPECT_EQ(regions->Item(c.index, &found), c.expected) << c.what;
    if (c.region != nullptr) EXPECT_EQ(found.Get(), c.region) << c.what;
    if (FAILED(c.expected)) EXPECT_NE(error_text(), "") << c.what;
  }
  // A null result with a good index is answered S_OK.
  EXPECT_EQ(regions->Item(ts::Variant(int32_t{0}), nullptr), S_OK);
  ts::ComPtr<IUnknown> e;
  ASSERT_EQ(regions->get__NewEnum(&e), S_OK);
  EXPECT_EQ(enumerated(e.Get()).size(), 5u);

  ASSERT_EQ(sheet->Close(DISCARD_CHANGES), S_OK);
  EXPECT_EQ(second->get_X(&x), TS_E_REGION_GONE);
  EXPECT_NE(error_text().find("no longer belongs"), std::string::npos);
  EXPECT_EQ(second->get_Tag(&tag), TS_E_REGION_GONE);
}

TEST_F(Collections, AWindowPlacesZoomsAndScrollsItsViewAndOutlivesItQuietly) {
  ts::ComPtr<ITessaryWorksheet> sheet = open_inputs();
  ASSERT_TRUE(sheet);
  ts::ComPtr<ITessaryWindows> windows;
  ASSERT_EQ(sheet->get_Windows(&windows), S_OK);
  int32_t count = 0;
  windows->get_Count(&count);
  ASSERT_EQ(count, 1);
  ts::ComPtr<IDispatch> parent;
  EXPECT_EQ(windows->get_Parent(&parent), S_OK);
  EXPECT_FALSE(parent);
  ts::ComPtr<ITessaryWindow> window;
  ASSERT_EQ(windows->get_Item(ts::Variant(int32_t{0}), &window), S_OK);
  EXPECT_EQ(windows->get_Item(ts::Variant(int32_t{1}), &window), TS_E_NO_ELEMENT);
  error_text();
  ASSERT_EQ(windows->get_Item(ts::Variant("0"), &window), S_OK);
  ts::ComPtr<ITessaryWorksheet> back;
  ASSERT_EQ(window->get_Worksheet(&back), S_OK);
  EXPECT_EQ(back.Get(), sheet.Get());

  ASSERT_EQ(window->put_WindowState(WS_NORMAL), S_OK);
  int32_t left = 0, top = 0, width = 0, height = 0;
  window->get_Left(&left);
  window->get_Top(&top);
  window->put_Width(320);
  window->put_Height(240);
  window->get_Width(&width);
  window->get_Height(&height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
  window->put_Left(left + 10);
  int32_t moved = 0;
  window->get_Left(&moved);
  EXPECT_EQ(moved, left + 10);
  window->get_Width(&width);
  EXPECT_EQ(width, 320);
  for (int32_t state : {int32_t{WS_MINIMIZED}, int32_t{WS_MAXIMIZED}, int32_t{7}}) {
    ASSERT_EQ(window->put_WindowState(state), S_OK);
    int32_t now = -1;
    window->get_WindowState(&now);
    EXPECT_EQ(now, state == 7 ? WS_NORMAL : state) << state;
  }
  int16_t zoom = 0;
  ASSERT_EQ(window->put_Zoom(200), S_OK);
  window->get_Zoom(&zoom);
  EXPECT_EQ(zoom, 200);
  ASSERT_EQ(window->put_Zoom(0), S_OK);
  window->get_Zoom(&zoom);
  EXPECT_EQ(zoom, 200);
  EXPECT_EQ(window->ScrollTo(-50, -50), S_OK);
  EXPECT_EQ(window->Activate(), S_OK);
  ts::ComPtr<ITessaryRegions> regions;
  sheet->get_Regions(&regions);
  ts::ComPtr<ITessaryRegion> region;
  regions->Item(ts::Variant(int32_t{0}), &region);
  EXPECT_EQ(window->ScrollToRegion(region.Get()), S_OK);
  EXPECT_EQ(window->ScrollToRegion(nullptr), E_POINTER);
  // The application sees the same window for the view.
  ts::ComPtr<ITessaryWindows> all;
  ASSERT_EQ(CTSAppObj::instance().get_Windows(&all), S_OK);
  all->get_Count(&count);
  EXPECT_EQ(count, 1);

  ASSERT_EQ(sheet->Close(DISCARD_CHANGES), S_OK);
  EXPECT_EQ(window->Activate(), TS_E_NO_VIEW);
  EXPECT_NE(error_text().find("no longer exists"), std::string::npos);
  EXPECT_EQ(window->put_Zoom(100), TS_E_NO_VIEW);
  EXPECT_EQ(window->ScrollTo(0, 0), TS_E_NO_VIEW);
  error_text();
  EXPECT_EQ(static_cast<CTSWindowObj*>(window.Get())->InterfaceSupportsErrorInfo(IID_ITessaryWindow), S_OK);
  EXPECT_EQ(static_cast<CTSWindowObj*>(window.Get())->InterfaceSupportsErrorInfo(IID_ITessaryWorksheet), S_FALSE);
}

TEST_F(Collections, TheApplicationWithoutWorksheetsAndWithThem) {
  CTSAppObj& app = CTSAppObj::instance();
  ts::ComPtr<ITessaryWorksheet> active;
  EXPECT_EQ(app.get_ActiveWorksheet(&active), S_OK);
  EXPECT_FALSE(active);
  ts::ComPtr<ITessaryWindow> window;
  EXPECT_EQ(app.get_ActiveWindow(&window), S_FALSE);
  EXPECT_EQ(app.CloseAll(SAVE_CHANGES), S_OK);
  ts::ComPtr<ITessaryWorksheets> a, b;
  app.get_Worksheets(&a);
  app.get_Worksheets(&b);
  EXPECT_NE(a.Get(), b.Get());
  ts::Bstr version, name, path;
  EXPECT_EQ(app.get_Version(&version), S_OK);
  EXPECT_EQ(version.utf8(), "11.0");
  EXPECT_EQ(app.get_Name(&name), S_OK);
  EXPECT_EQ(name.utf8(), "Tessary");
  EXPECT_EQ(app.get_Path(&path), S_OK);
  EXPECT_EQ(path.utf8().back(), '/');
  VARIANT_BOOL visible = VARIANT_TRUE;
  app.get_Visible(&visible);
  EXPECT_EQ(visible, VARIANT_FALSE);
  // Only VARIANT_TRUE shows the window; 1 hides it.
  app.put_Visible(VARIANT_TRUE);
  app.get_Visible(&visible);
  EXPECT_EQ(visible, VARIANT_TRUE);
  app.put_Visible(1);
  app.get_Visible(&visible);
  EXPECT_EQ(visible, VARIANT_FALSE);
  app.put_Height(300);
  int32_t height = 0;
  app.get_Height(&height);
  EXPECT_EQ(height, 300);

  ts::ComPtr<ITessaryWorksheet> sheet = open_inputs();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(app.get_ActiveWorksheet(&active), S_OK);
  EXPECT_EQ(active.Get(), sheet.Get());
  EXPECT_EQ(app.get_ActiveWindow(&window), S_OK);
  EXPECT_TRUE(window);
  EXPECT_EQ(app.CloseAll(DISCARD_CHANGES), S_OK);
  EXPECT_TRUE(host_->documents().empty());
}

// Runs a member by name, as a script's late-bound call does (arguments in their written order).
HRESULT invoke_by_name(IDispatch* object, const char* member, uint16_t flags, std::vector<ts::Variant> args,
                       ts::Variant& result, std::string* exception = nullptr) {
  std::u16string wide(member, member + std::strlen(member));
  OLECHAR* names[] = {wide.data()};
  DISPID id = 0;
  if (const HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, 0, &id); FAILED(hr)) return hr;
  std::vector<ts::Variant> reversed(args.rbegin(), args.rend());
  DISPPARAMS params{reversed.data(), nullptr, static_cast<uint32_t>(reversed.size()), 0};
  EXCEPINFO excep{};
  result = ts::Variant();
  const HRESULT hr = object->Invoke(id, IID_NULL, 0, flags, &params, &result, &excep, nullptr);
  if (exception != nullptr) *exception = ts::utf8_from_bstr(excep.bstrDescription);
  SysFreeString(excep.bstrDescription);
  SysFreeString(excep.bstrSource);
  SysFreeString(excep.bstrHelpFile);
  return hr;
}

TEST_F(Collections, EveryCollectionMemberRunsByNameAsPropertyOrMethod) {
  ts::ComPtr<ITessaryWorksheet> sheet = open_inputs();
  ASSERT_TRUE(sheet);
  ts::ComPtr<ITessaryWorksheets> sheets = worksheets();
  ts::ComPtr<ITessaryRegions> regions;
  ts::ComPtr<ITessaryWindows> sheet_windows, app_windows;
  ASSERT_EQ(sheet->get_Regions(&regions), S_OK);
  ASSERT_EQ(sheet->get_Windows(&sheet_windows), S_OK);
  ASSERT_EQ(CTSAppObj::instance().get_Windows(&app_windows), S_OK);
  int32_t region_count = 0;
  ASSERT_EQ(regions->get_Count(&region_count), S_OK);
  ASSERT_GT(region_count, 0);

  constexpr uint16_t GET = DISPATCH_PROPERTYGET;
  constexpr uint16_t METHOD = DISPATCH_METHOD;
  const std::string opened = copy_of(TS_AUTOMATION_SHEET, "second.tsd");
  struct Case {
    const char* collection;
    IDispatch* list;
    const char* member;
    uint16_t flags;
    std::vector<ts::Variant> args;
    VARTYPE answer;
    int32_t count;  // what Count answers, or -1
  };
  const Case cases[] = {
      {"worksheets", sheets.Get(), "Count", GET, {}, VT_I4, 1},
      {"worksheets", sheets.Get(), "_NewEnum", GET, {}, VT_UNKNOWN, -1},
      {"worksheets", sheets.Get(), "_NewEnum", METHOD, {}, VT_UNKNOWN, -1},
      {"worksheets", sheets.Get(), "Item", METHOD, {ts::Variant(int32_t{0})}, VT_DISPATCH, -1},
      {"worksheets", sheets.Get(), "item", GET, {ts::Variant("automation_inputs.tsd")}, VT_DISPATCH, -1},
      {"worksheets", sheets.Get(), "Application", GET, {}, VT_DISPATCH, -1},
      {"worksheets", sheets.Get(), "Parent", GET, {}, VT_DISPATCH, -1},
      {"worksheets", sheets.Get(), "Open", METHOD, {ts::Variant(opened.c_str())}, VT_DISPATCH, -1},
      {"worksheets", sheets.Get(), "Add", METHOD, {}, VT_DISPATCH, -1},
      {"sheet windows", sheet_windows.Get(), "Count", GET, {}, VT_I4, 1},
      {"sheet windows", sheet_windows.Get(), "_NewEnum", GET | METHOD, {}, VT_UNKNOWN, -1},
      {"sheet windows", sheet_windows.Get(), "Item", GET, {ts::Variant(int32_t{0})}, VT_DISPATCH, -1},
      {"sheet windows", sheet_windows.Get(), "Application", GET, {}, VT_DISPATCH, -1},
      {"sheet windows", sheet_windows.Get(), "Parent", GET, {}, VT_EMPTY, -1},
      {"program windows", app_windows.Get(), "Count", GET, {}, VT_I4, 1},
      {"program windows", app_windows.Get(), "Item", METHOD, {ts::Variant(int32_t{0})}, VT_DISPATCH, -1},
      {"program windows", app_windows.Get(), "_NewEnum", GET, {}, VT_UNKNOWN, -1},
      {"regions", regions.Get(), "Count", GET, {}, VT_I4, region_count},
      {"regions", regions.Get(), "_NewEnum", METHOD, {}, VT_UNKNOWN, -1},
      {"regions", regions.Get(), "Item", METHOD, {ts::Variant(int32_t{1})}, VT_DISPATCH, -1},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.collection) + "." + c.member;
    ts::Variant result;
    std::string exception;
    ASSERT_EQ(invoke_by_name(c.list, c.member, c.flags, c.args, result, &exception), S_OK) << what << ": " << exception;
    EXPECT_EQ(result.vt, c.answer) << what;
    if (c.count >= 0) EXPECT_EQ(result.lVal, c.count) << what;
    if (c.answer == VT_UNKNOWN) EXPECT_FALSE(enumerated(result.punkVal).empty()) << what;
  }
  // The default member answers without its name; an element that is not there is an exception.
  ts::Variant first;
  ts::Variant index(int32_t{0});
  DISPPARAMS params{&index, nullptr, 1, 0};
  ASSERT_EQ(regions->Invoke(DISPID_VALUE, IID_NULL, 0, GET, &params, &first, nullptr, nullptr), S_OK);
  EXPECT_EQ(first.vt, VT_DISPATCH);
  ts::Variant result;
  std::string exception;
  EXPECT_EQ(invoke_by_name(regions.Get(), "Item", METHOD, {ts::Variant(region_count)}, result, &exception), DISP_E_EXCEPTION);
  EXPECT_NE(exception.find("no element"), std::string::npos) << exception;
  EXPECT_EQ(invoke_by_name(regions.Get(), "Item", METHOD, {}, result), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(invoke_by_name(sheets.Get(), "Remove", METHOD, {ts::Variant(int32_t{0})}, result), E_NOTIMPL);
}

}  // namespace
}  // namespace tsauto
