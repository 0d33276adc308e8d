// Registered components: marker keys, the insertion list, class generations, the error box
// style, and the test control made by ProgID: its steps, properties, pages and stream.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "compbase/data_value.h"
#include "controlbase/class_generations.h"
#include "controlbase/component_choices.h"
#include "controlbase/property_sheet_model.h"
#include "controlbase/registration.h"
#include "host_fixture.h"
#include "platform/class_table.h"
#include "platform/registry.h"
#include "platform/stream.h"
#include "test_control/scale_control.h"
#include "testsupport/scoped_home.h"

namespace {

void set_default(const std::string& key_path, const char* text) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, key_path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  if (text != nullptr)
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(std::strlen(text) + 1));
  RegCloseKey(key);
}

// A class with a ProgID and (unless told otherwise) an in-process server.
void register_class(const std::string& clsid, const std::string& prog_id, bool with_server = true) {
  set_default(prog_id + "\\CLSID", clsid.c_str());
  set_default("CLSID\\" + clsid + "\\ProgID", prog_id.c_str());
  if (with_server) set_default("CLSID\\" + clsid + "\\InprocServer32", "/nowhere/lib.so");
}

std::string default_of(const std::string& key_path, bool* exists = nullptr) {
  HKEY key = nullptr;
  if (exists != nullptr) *exists = false;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "<none>";
  if (exists != nullptr) *exists = true;
  char text[256] = {};
  DWORD size = sizeof text - 1, type = 0;
  const LONG rc = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS ? std::string(text) : "<no value>";
}

constexpr const char* kClassA = "{11111111-0000-0000-0000-000000000001}";
constexpr const char* kClassB = "{11111111-0000-0000-0000-000000000002}";
constexpr const char* kClassC = "{11111111-0000-0000-0000-000000000003}";
constexpr const char* kClassD = "{11111111-0000-0000-0000-000000000004}";

TEST(Markers, WrittenUnderTheClassKey) {
  ts::testing::ScopedHome home;
  register_class(kClassA, "Test.A");
  EXPECT_TRUE(TsxAddWizardKey("Test.A", 7));
  bool exists = false;
  EXPECT_EQ(default_of(std::string("CLSID\\") + kClassA + "\\LWWizard", &exists), "<no value>");
  EXPECT_TRUE(exists);
  EXPECT_TRUE(TsxAddCtrlFlagsKey("Test.A", 5, 8));
  EXPECT_EQ(default_of(std::string("CLSID\\") + kClassA + "\\TsxControl"), "5");
  EXPECT_TRUE(TsxAddTsryKey("Test.A", nullptr, 8));
  EXPECT_EQ(default_of(std::string("CLSID\\") + kClassA + "\\TsryObject"), "Test.A");  // no name: the ProgID
  EXPECT_TRUE(TsxAddTsxKey("Test.A", "Reader", 8));
  EXPECT_EQ(default_of(std::string("CLSID\\") + kClassA + "\\TsxObject"), "Reader");
  // A ProgID without a class writes nothing.
  EXPECT_FALSE(TsxAddTsryKey("Test.Missing", "x", 8));
  EXPECT_FALSE(TsxAddWizardKey(nullptr, 7));
}

TEST(Markers, AModuleRegistersItsClassesThenItsMarkersInOrderUpToTheFirstFailure) {
  static const ts::ClassEntry classes[] = {
      {ts::make_guid("11111111-0000-0000-0000-000000000005"), "Test.Module", "Module Class", nullptr}};
  const std::string key = "CLSID\\{11111111-0000-0000-0000-000000000005}\\";
  const ComponentMarker markers[] = {
      {ComponentMarker::control_flags, "Test.Module"},
      {ComponentMarker::wizard, "Test.Module"},
      {ComponentMarker::dataflow, "Test.Module", "Reader"},
      {ComponentMarker::worksheet, "Test.Module"},
  };
  ASSERT_EQ(register_component_module(classes, &classes, markers), S_OK);
  EXPECT_EQ(default_of("Test.Module\\CLSID"), "{11111111-0000-0000-0000-000000000005}");
  EXPECT_EQ(default_of(key + "TsxControl"), "0");
  bool wizard = false;
  default_of(key + "LWWizard", &wizard);
  EXPECT_TRUE(wizard);
  EXPECT_EQ(default_of(key + "TsxObject"), "Reader");
  EXPECT_EQ(default_of(key + "TsryObject"), "Test.Module");  // no name: the ProgID

  // A marker for a ProgID without a class: the module's own failure, and no later marker.
  const ComponentMarker failing[] = {{ComponentMarker::control_flags, "Test.Unregistered"},
                                     {ComponentMarker::dataflow, "Test.Module", "Later"}};
  EXPECT_EQ(register_component_module(classes, &classes, failing, SELFREG_E_CLASS), SELFREG_E_CLASS);
  EXPECT_EQ(register_component_module(classes, &classes, failing), E_FAIL);
  EXPECT_EQ(default_of(key + "TsxObject"), "<none>");

  // Registered again without its listing markers (the wizard lists it now), the class is no
  // longer listed: the markers of the earlier registration go.
  const ComponentMarker control_only[] = {{ComponentMarker::control_flags, "Test.Module"}};
  ASSERT_EQ(register_component_module(classes, &classes, markers), S_OK);
  ASSERT_EQ(register_component_module(classes, &classes, control_only), S_OK);
  for (const char* marker : {"TsxObject", "TsryObject", "LWWizard"}) {
    bool exists = true;
    default_of(key + marker, &exists);
    EXPECT_FALSE(exists) << marker;
  }
  EXPECT_EQ(default_of(key + "TsxControl"), "0");
}

TEST(Markers, TheWizardMarkerAndTheProgIdOfAClassAreFound) {
  ts::testing::ScopedHome home;
  register_class(kClassA, "Test.A");
  register_class(kClassB, "Test.B");
  ASSERT_TRUE(TsxAddWizardKey("Test.A", 7));
  struct Case {
    const char* name;
    bool wizard;
  };
  const Case cases[] = {
      {"Test.A", true}, {kClassA, true}, {"{11111111-0000-0000-0000-000000000001}", true},
      {"Test.B", false}, {kClassB, false}, {"Test.Missing", false}, {"", false}, {"{not a class}", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TsxHasWizardKey(c.name), c.wizard) << c.name;
  EXPECT_FALSE(TsxHasWizardKey(nullptr));
  EXPECT_EQ(TsxProgIdOfClass(ts::make_guid("11111111-0000-0000-0000-000000000002")), "Test.B");
  EXPECT_EQ(TsxProgIdOfClass(ts::make_guid("11111111-0000-0000-0000-000000000009")), "");
}

TEST(Markers, ErrorBoxStyle) {
  const struct {
    uint32_t in, out;
  } cases[] = {{0, 0x2030}, {1, 0x2031}, {2, 0x2002}, {3, 0x2033}, {4, 0x2034}, {5, 0x2005}, {0x24, 0x2024}, {0x10, 0x2010}};
  for (const auto& c : cases) EXPECT_EQ(lw_message_box_style(c.in), c.out) << c.in;
}

void mark(const char* clsid, const char* marker, const char* text, int version) {
  const std::string path = std::string("CLSID\\") + clsid + "\\" + marker;
  set_default(path, text);
  if (version < 0) return;
  HKEY key = nullptr;
  RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_WRITE, &key);
  const uint32_t v = static_cast<uint32_t>(version);
  RegSetValueExA(key, "version", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
  RegCloseKey(key);
}

TEST(InsertionList, ListsMarkedServedClassesOncePerName) {
  ts::testing::ScopedHome home;
  register_class(kClassA, "Test.Old");
  register_class(kClassB, "Test.New");
  register_class(kClassC, "Test.NoServer", false);
  register_class(kClassD, "Test.TooNew");
  mark(kClassA, "TsryObject", "Table reader", -1);  // no version: 7
  mark(kClassB, "TsryObject", "table reader", 9);   // same name, higher version wins
  mark(kClassB, "LWWizard", nullptr, -1);
  mark(kClassC, "TsryObject", "Served nowhere", 8);
  mark(kClassD, "TsryObject", "Future", 12);
  mark(kClassD, "TsxObject", "Future", 1);
  auto list = list_registered_components(ComponentHost::worksheet, 10);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].display, "Table reader");
  EXPECT_EQ(list[0].prog_id, "Test.New");
  EXPECT_EQ(list[0].version, 9u);
  EXPECT_TRUE(list[0].has_wizard);
  list = list_registered_components(ComponentHost::dataflow, 10);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].prog_id, "Test.TooNew");
}

TEST(InsertionList, ModelFinishesWithTheSelection) {
  ts::testing::ScopedHome home;
  InsertComponentModel empty(ComponentHost::worksheet, 100);
  EXPECT_EQ(empty.selected(), -1);
  EXPECT_FALSE(empty.finish());
  EXPECT_EQ(empty.prog_id(), "");
  register_class(kClassA, "Test.A");
  register_class(kClassB, "Test.B");
  mark(kClassA, "TsryObject", "Beta", 8);
  mark(kClassB, "TsryObject", "Alpha", 8);
  mark(kClassA, "LWWizard", nullptr, -1);
  InsertComponentModel model(ComponentHost::worksheet, 100);
  ASSERT_EQ(model.choices().size(), 2u);
  EXPECT_EQ(model.choices()[0].display, "Alpha");
  EXPECT_EQ(model.selected(), 0);
  EXPECT_FALSE(model.selection_has_wizard());
  model.select(1);
  EXPECT_TRUE(model.selection_has_wizard());
  ASSERT_TRUE(model.finish());
  EXPECT_EQ(model.display_name(), "Beta");
  EXPECT_EQ(model.prog_id(), "Test.A");
  EXPECT_EQ(model.clsid(), ts::make_guid("11111111-0000-0000-0000-000000000001"));
}

constexpr CLSID kConstant = ts::make_guid("1E011318-07E0-11D0-97E0-00A024CF05D1");
constexpr CLSID kInputTable = ts::make_guid("39CACD21-3061-11D2-BF66-00104B38A2A3");
constexpr CLSID kOutputTable = ts::make_guid("8D9FAF61-2E42-11D2-BF64-00104B38A2A3");
constexpr CLSID kOther = ts::make_guid("22222222-0000-0000-0000-000000000000");

TEST(ClassGenerations, ClassInAGeneration) {
  const struct {
    uint16_t version;
    CLSID in, out;
  } cases[] = {{30600, kInputTable, kConstant}, {31100, kConstant, kInputTable}, {30700, kConstant, kConstant},
               {30800, kInputTable, kInputTable}, {30500, kConstant, CLSID{}}, {31200, kInputTable, CLSID{}},
               {30600, kOther, CLSID{}}};
  for (const auto& c : cases) EXPECT_EQ(component_class_in_generation(c.version, c.in), c.out) << c.version;
}

TEST(ClassGenerations, VersionToRecord) {
  EXPECT_EQ(component_object_version(kInputTable, 30600), 30800);
  EXPECT_EQ(component_object_version(kOutputTable, 31005), 31005);
  EXPECT_EQ(component_object_version(kOther, 32000), 31100);
  EXPECT_EQ(component_object_version(kOther, 30900), 30900);
  EXPECT_EQ(component_object_version(std::string("{1E011318-07E0-11D0-97E0-00A024CF05D1}"), 31000), 30600);
  EXPECT_EQ(component_object_version(std::string("{1e011318-07e0-11d0-97e0-00a024cf05d1}"), 31000), 31000);
}

// The test control, made by ProgID from the build registry.
template <class I>
ts::ComPtr<I> make_scale() {
  void* made = nullptr;
  ts::ComPtr<I> out;
  if (SUCCEEDED(ts::create_object(PROGID_TestScaleControl, I::iid, &made))) out.Attach(static_cast<I*>(made));
  return out;
}

template <class I, class From>
ts::ComPtr<I> as(const ts::ComPtr<From>& from) {
  void* found = nullptr;
  ts::ComPtr<I> out;
  if (from && SUCCEEDED(from->QueryInterface(I::iid, &found))) out.Attach(static_cast<I*>(found));
  return out;
}

TEST(TestControl, RegisteredForTheWorksheet) {
  const auto list = list_registered_components(ComponentHost::worksheet, 100);
  bool found = false;
  for (const auto& c : list) found = found || c.prog_id == PROGID_TestScaleControl;
  EXPECT_TRUE(found);
}

TEST(TestControl, PropertySheetEditsSeveralControls) {
  auto a = make_scale<IUnknown>();
  auto b = make_scale<IUnknown>();
  ASSERT_TRUE(a && b);
  as<ILWProperties>(b)->SetProperty("Gain", "5");
  as<ILWProperties>(b)->SetProperty("Hang", "1");
  PropertySheetModel sheet({a, b});
  ASSERT_TRUE(sheet.load());
  ASSERT_EQ(sheet.pages().size(), 1u);
  ASSERT_EQ(sheet.pages()[0].fields.size(), 3u);
  EXPECT_EQ(sheet.value(0, 0), "0");   // gains 2 and 5 disagree
  EXPECT_EQ(sheet.value(0, 1), "");    // both captions empty
  EXPECT_EQ(sheet.value(0, 2), "2");   // check boxes disagree
  // Only changed fields are written; an undetermined check is written as off.
  sheet.set_value(0, 1, "Both");
  sheet.set_value(0, 2, "1");
  sheet.set_value(0, 2, "2");
  EXPECT_TRUE(sheet.is_modified());
  ASSERT_TRUE(sheet.apply());
  EXPECT_FALSE(sheet.is_modified());
  std::string v;
  as<ILWProperties>(a)->GetProperty("Gain", &v);
  EXPECT_EQ(v, "2");
  as<ILWProperties>(b)->GetProperty("Gain", &v);
  EXPECT_EQ(v, "5");
  as<ILWProperties>(b)->GetProperty("Caption", &v);
  EXPECT_EQ(v, "Both");
  as<ILWProperties>(b)->GetProperty("Hang", &v);
  EXPECT_EQ(v, "0");
  // A refused value keeps the sheet modified and names the field.
  sheet.set_value(0, 0, "fast");
  std::string error;
  EXPECT_FALSE(sheet.apply(&error));
  EXPECT_EQ(error, "Gain");
  EXPECT_TRUE(sheet.is_modified());
}

TEST(TestControl, StateSurvivesItsStream) {
  auto control = make_scale<IPersistStream>();
  ASSERT_TRUE(control);
  auto props = as<ILWProperties>(control);
  props->SetProperty("Gain", "0.25");
  props->SetProperty("Caption", "Quarter");
  as<ILWViewControl>(control)->DoVerb(LWVERB_UIACTIVATE);
  as<ILWViewControl>(control)->OnWindowMessage(LWM_LBUTTONDOWN, 0, 3, 3);
  EXPECT_EQ(control->IsDirty(), S_OK);
  ts::ComPtr<IStream> stream;
  ASSERT_EQ(ts::create_memory_stream(&stream), S_OK);
  ASSERT_EQ(control->Save(stream.Get(), 1), S_OK);
  const auto bytes = ts::stream_bytes(stream.Get());
  auto copy = make_scale<IPersistStream>();
  ts::ComPtr<IStream> in;
  ASSERT_EQ(ts::create_memory_stream(bytes, &in), S_OK);
  ASSERT_EQ(copy->Load(in.Get()), S_OK);
  auto copied = as<ILWProperties>(copy);
  for (const auto& [name, want] : {std::pair{"Gain", "0.25"}, {"Caption", "Quarter"}, {"Clicks", "1"}}) {
    std::string got;
    copied->GetProperty(name, &got);
    EXPECT_EQ(got, want) << name;
  }
  // A cut stream is refused.
  ts::ComPtr<IStream> cut;
  ts::create_memory_stream(std::span(bytes).first(bytes.size() - 3), &cut);
  EXPECT_NE(make_scale<IPersistStream>()->Load(cut.Get()), S_OK);
}

}  // namespace
