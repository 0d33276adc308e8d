// The image viewer module's classes as containers find them: the view property page made by its
// ProgID and shown in the viewer's property sheet, and registration with its results when the
// type library or a class cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controlbase/property_sheet_model.h"
#include "controlbase/registration.h"
#include "imageview_control.h"
#include "imageview_identity.h"
#include "imageview_module_start.h"
#include "imageview_prop_page.h"
#include "imageview_registration.h"
#include "lwfc/registry_settings.h"
#include "platform/class_table.h"
#include "platform/registry.h"
#include "testsupport/scoped_home.h"

namespace imageview_test {
namespace {

std::string imageview_key_text(const std::string& path) {
  return ts::reg_get_string(HKEY_CLASSES_ROOT, path, "", "<none>");
}

std::vector<std::string> field_properties(const LWPageInfo& page) {
  std::vector<std::string> names;
  for (const LWPageField& field : page.fields) names.push_back(field.property);
  return names;
}

const std::vector<std::string> kViewFields = {"FlipHoriz",       "FlipVert",       "Transpose",
                                              "BrightnessLevel", "ContrastWindow", "ZoomFactor"};

TEST(ImageviewPropPage, TheRegisteredPageIsMadeByItsProgIdAndBindsTheViewSettings) {
  void* made = nullptr;
  ASSERT_EQ(ts::create_object(kImageviewPropPageClass.prog_id, IImageviewPropPage::iid, &made), S_OK);
  ts::ComPtr<IImageviewPropPage> page;
  page.Attach(static_cast<IImageviewPropPage*>(made));
  LWPageInfo info;
  ASSERT_EQ(page->GetPageInfo(&info), S_OK);
  EXPECT_EQ(field_properties(info), kViewFields);
  for (size_t i = 0; i < info.fields.size(); ++i)
    EXPECT_EQ(info.fields[i].kind, i < 3 ? LWPageField::check : LWPageField::real) << info.fields[i].property;
  EXPECT_EQ(page->GetPageInfo(nullptr), E_POINTER);

  made = nullptr;
  ASSERT_EQ(page->QueryInterface(IPersist::iid, &made), S_OK);
  ts::ComPtr<IPersist> persist;
  persist.Attach(static_cast<IPersist*>(made));
  CLSID clsid{};
  ASSERT_EQ(persist->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, kImageviewPropPageClass.clsid);

  // Registered under its own type name, and no component: containers do not list it.
  const std::string key = "CLSID\\" + ts::format_guid(kImageviewPropPageClass.clsid);
  EXPECT_EQ(imageview_key_text(key), "Orvantis imageview Property Page");
  EXPECT_EQ(imageview_key_text(key + "\\TsxControl"), "<none>");
}

TEST(ImageviewPropPage, TheViewersSheetShowsThePageAndItsEditsReachTheViewer) {
  void* made = nullptr;
  ASSERT_EQ(ts::create_object(kImageviewClass.prog_id, ILWObject::iid, &made), S_OK);
  ts::ComPtr<IUnknown> control;
  control.Attach(static_cast<IUnknown*>(made));
  auto* viewer = dynamic_cast<CImageviewCtrl*>(static_cast<ILWObject*>(made));
  ASSERT_NE(viewer, nullptr);
  PropertySheetModel sheet({control});
  ASSERT_TRUE(sheet.load());
  ASSERT_EQ(sheet.pages().size(), 2u);
  EXPECT_EQ(sheet.pages()[0].fields.front().property, "PixelOutput");
  const LWPageInfo& view = sheet.pages()[1];
  EXPECT_EQ(field_properties(view), kViewFields);
  EXPECT_EQ(sheet.value(1, 0), "0");
  EXPECT_EQ(sheet.value(1, 5), "1");
  sheet.set_value(1, 0, "1");  // flip horizontally
  sheet.set_value(1, 2, "1");  // transpose
  sheet.set_value(1, 5, "2");  // zoom
  ASSERT_TRUE(sheet.apply());
  EXPECT_TRUE(viewer->view().state().flip_horiz);
  EXPECT_FALSE(viewer->view().state().flip_vert);
  EXPECT_TRUE(viewer->view().state().transpose);
  EXPECT_EQ(viewer->view().state().zoom_factor, 2.0);
}

bool imageview_step_fails() { return false; }

// Registration into an empty registry of a home of its own.
class ImageviewModuleRegistration : public ::testing::Test {
 protected:
  static const void* module_address() { return reinterpret_cast<const void*>(&register_imageview_module); }
  static bool type_library_registered() {
    return imageview_key_text("TypeLib\\{03A8E6AC-0720-11D3-A3A4-00600838DFD7}\\9.6") != "<none>";
  }
  static bool class_registered(const char* prog_id) { return imageview_key_text(std::string(prog_id) + "\\CLSID") != "<none>"; }

  ts::testing::ScopedHome home_;
};

TEST_F(ImageviewModuleRegistration, RegistersTheTypeLibraryEveryClassTheMarkersAndTheConversionAndTakesThemBack) {
  ASSERT_FALSE(class_registered(kImageviewClass.prog_id));
  ASSERT_EQ(register_imageview_module(module_address()), S_OK);
  EXPECT_TRUE(type_library_registered());
  for (const char* prog_id : {kImageviewClass.prog_id, kImageviewPropPageClass.prog_id, kImageviewWizardClass.prog_id})
    EXPECT_TRUE(class_registered(prog_id)) << prog_id;
  const std::string control = "CLSID\\" + ts::format_guid(kImageviewClass.clsid);
  EXPECT_EQ(imageview_key_text(control + "\\TypeLib"), "{03A8E6AC-0720-11D3-A3A4-00600838DFD7}");
  EXPECT_EQ(imageview_key_text(control + "\\Version"), "9.6");
  EXPECT_EQ(imageview_key_text(control + "\\MiscStatus\\1"), "213393");  // 0x34191
  EXPECT_EQ(imageview_key_text(control + "\\Insertable"), "");
  EXPECT_TRUE(TsxHasWizardKey(kImageviewWizardClass.prog_id));
  // Worksheets' older picture controls are made as this one.
  EXPECT_EQ(imageview_key_text("CLSID\\" + ts::format_guid(CLSID_OldPictureCtrl) + "\\AutoConvertTo"),
            ts::format_guid(kImageviewClass.clsid));
  EXPECT_EQ(imageview_key_text(control + "\\AutoConvertTo"), "<none>");

  ASSERT_EQ(unregister_imageview_module(), S_OK);
  EXPECT_FALSE(type_library_registered());
  EXPECT_EQ(imageview_key_text("TypeLib\\{03A8E6AC-0720-11D3-A3A4-00600838DFD7}"), "<none>");
  for (const char* prog_id : {kImageviewClass.prog_id, kImageviewPropPageClass.prog_id, kImageviewWizardClass.prog_id})
    EXPECT_FALSE(class_registered(prog_id)) << prog_id;
  // Nothing left to take back still succeeds.
  EXPECT_EQ(unregister_imageview_module(), S_OK);
}

TEST_F(ImageviewModuleRegistration, ATypeLibraryOrAClassThatCannotBeWrittenIsReportedByItsOwnCode) {
  // The type library comes first: when it fails no class is registered.
  EXPECT_EQ(register_imageview_module(module_address(), &imageview_step_fails), static_cast<HRESULT>(0x80040200));
  EXPECT_FALSE(class_registered(kImageviewClass.prog_id));
  // Without the module's file the classes cannot be registered; the type library was.
  EXPECT_EQ(register_imageview_module(nullptr), static_cast<HRESULT>(0x80040201));
  EXPECT_TRUE(type_library_registered());
  EXPECT_EQ(register_imageview_module(nullptr, nullptr), SELFREG_E_TYPELIB);
  // Unregistering: a type library that cannot be removed leaves the classes registered.
  ASSERT_EQ(register_imageview_module(module_address()), S_OK);
  EXPECT_EQ(unregister_imageview_module(&imageview_step_fails), SELFREG_E_TYPELIB);
  EXPECT_TRUE(class_registered(kImageviewPropPageClass.prog_id));
  EXPECT_EQ(unregister_imageview_module(), S_OK);
}

TEST(ImageviewModuleStart, TheLanguageNamesTheResourceLibraryLookedForBesideTheModuleToo) {
  struct Case {
    const char* stored;  // null: no value
    const char* language;
    const char* library;
  } cases[] = {
      {nullptr, "EN", "imageviewRes_EN.dll"},
      {"DE", "DE", "imageviewRes_DE.dll"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    ts::testing::ScopedHome home;
    if (c.stored != nullptr)
      ASSERT_TRUE(CRegistry(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary 11").WriteString("Preferences", "ResourceLanguage", c.stored));
    const ImageviewModuleStart start = start_imageview_module("/opt/tessary/lib/libimageview.so");
    EXPECT_EQ(start.registry_key, "Orvantis");
    EXPECT_EQ(start.profile_name, "Tessary 11");
    EXPECT_EQ(start.language, c.language);
    EXPECT_EQ(start.resource_library, c.library);
    EXPECT_EQ(start.beside_module, std::string("/opt/tessary/lib/") + c.library);
  }
  // A module file without a folder: the name alone.
  ts::testing::ScopedHome home;
  EXPECT_EQ(start_imageview_module("imageview.so").beside_module, "imageviewRes_EN.dll");
}

}  // namespace
}  // namespace imageview_test
