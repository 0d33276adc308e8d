// The module's registration: classes found by ProgID with their markers and control keys, the
// property page class, unregistration; and the module start's language, resources and help file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dataio/data_classes.h"
#include "dataio/module_start.h"
#include "dataio/registration_rows.h"
#include "lwfc/registry_settings.h"
#include "platform/class_table.h"
#include "platform/registry.h"
#include "testsupport/scoped_home.h"

namespace {

// The default value of a key under HKEY_CLASSES_ROOT, "<none>" when the key is missing.
std::string class_key_text(const std::string& path, const char* name = nullptr) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "<none>";
  char text[256] = {};
  DWORD size = sizeof text - 1, type = 0;
  const LONG rc = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) return "<no value>";
  if (type == REG_DWORD) {
    uint32_t v = 0;
    std::memcpy(&v, text, sizeof v);
    return std::to_string(v);
  }
  return text;
}

const void* data_io_module_address() { return reinterpret_cast<const void*>(&dataio::data_io_rows); }

TEST(DataIORegistration, RegistersTheComponentsWithTheirMarkersAndRemovesThem) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  ASSERT_EQ(dataio::unregister_data_io_rows(dataio::data_io_rows()), S_OK);
  EXPECT_EQ(class_key_text("Loomwork.Constant.OCX\\CLSID"), "<none>");

  ASSERT_EQ(dataio::register_data_io_rows(dataio::data_io_rows(), data_io_module_address()), S_OK);
  struct Expect {
    const char* prog_id;
    const char* clsid;
    const char* tsx_name;   // "<none>": no data-flow marker
    const char* tsry_name;  // "<none>": not offered by the worksheet's own marker
    const char* bitmap;
    uint32_t misc_status;
  } rows[] = {
      {"Loomwork.Constant.OCX", "{1E011318-07E0-11D0-97E0-00A024CF05D1}", "Input", "<none>", "204", 0x24191},
      {"Loomwork.Inspector.OCX", "{1E011316-07E0-11D0-97E0-00A024CF05D1}", "Inspector", "<none>", "1", 0x24191},
      {"Loomwork.ConstantCtrl2.OCX", "{39CACD21-3061-11D2-BF66-00104B38A2A3}", "<none>", "Input Table", "204",
       0x24191},
      {"Loomwork.Inspector2.OCX", "{8D9FAF61-2E42-11D2-BF64-00104B38A2A3}", "<none>", "Output Table", "1", 0x24191},
      {"Loomwork.FileIORead.OCX", "{BBF0C512-AAA2-11D0-A697-00A024CF05D1}", "<none>", "<none>", "118", 0x20090},
      {"Loomwork.FileIOWrite.OCX", "{1E01131A-07E0-11D0-97E0-00A024CF05D1}", "<none>", "<none>", "102", 0x20090},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.prog_id);
    ASSERT_EQ(class_key_text(std::string(row.prog_id) + "\\CLSID"), row.clsid);
    const std::string base = std::string("CLSID\\") + row.clsid;
    EXPECT_EQ(class_key_text(base + "\\TsxObject"), row.tsx_name);
    if (std::string(row.tsx_name) != "<none>") EXPECT_EQ(class_key_text(base + "\\TsxObject", "version"), "7");
    EXPECT_EQ(class_key_text(base + "\\TsxControl"), "0");
    EXPECT_EQ(class_key_text(base + "\\TsxControl", "version"), "7");
    EXPECT_EQ(class_key_text(base + "\\TsryObject"), row.tsry_name);
    EXPECT_EQ(class_key_text(base + "\\MiscStatus\\1"), std::to_string(row.misc_status));
    EXPECT_EQ(class_key_text(base + "\\ToolboxBitmap32"), row.bitmap);
    EXPECT_EQ(class_key_text(base + "\\TypeLib"), "{AF5992A1-69B0-11D0-A68E-00A024CF05D1}");
    EXPECT_EQ(class_key_text(base + "\\Version"), "11.0");
    EXPECT_EQ(class_key_text(base + "\\InprocServer32", "ThreadingModel"), "Apartment");
    // Made by ProgID through the registry.
    void* made = nullptr;
    ASSERT_EQ(ts::create_object(row.prog_id, IUnknown::iid, &made), S_OK);
    static_cast<IUnknown*>(made)->Release();
  }
  // The property page class: registered, without component markers.
  const std::string page = "CLSID\\{FC25E284-522C-11D0-A683-00A024CF05D1}";
  EXPECT_EQ(class_key_text("INSPECTOR.InspectorPropPage.1\\CLSID"), "{FC25E284-522C-11D0-A683-00A024CF05D1}");
  EXPECT_EQ(class_key_text(page), "Inspector Property Page");
  EXPECT_EQ(class_key_text(page + "\\TsxControl"), "<none>");
  // The file wizards: found by ProgID; the read-or-write wizard is listed by the data-flow
  // application.
  for (const char* wizard : {"Loomwork.FileIO.Wizard", "Loomwork.FileInput.Wizard", "Loomwork.FileOutput.Wizard"}) {
    SCOPED_TRACE(wizard);
    EXPECT_NE(class_key_text(std::string(wizard) + "\\CLSID"), "<none>");
  }
  EXPECT_EQ(class_key_text("CLSID\\{544D6F60-73FE-11D0-A68F-00A024CF05D1}\\TsxObject"), "File Read or Write");
  EXPECT_EQ(class_key_text("TypeLib\\{AF5992A1-69B0-11D0-A68E-00A024CF05D1}\\11.0"), "LWDataIO Control Library");

  ASSERT_EQ(dataio::unregister_data_io_rows(dataio::data_io_rows()), S_OK);
  for (const auto& row : rows) {
    EXPECT_EQ(class_key_text(std::string(row.prog_id) + "\\CLSID"), "<none>");
    EXPECT_EQ(class_key_text(std::string("CLSID\\") + row.clsid + "\\TsxObject"), "<none>");
  }
  EXPECT_EQ(class_key_text(page), "<none>");
  EXPECT_EQ(class_key_text("TypeLib\\{AF5992A1-69B0-11D0-A68E-00A024CF05D1}"), "<none>");
  // A second unregistration finds nothing left and still succeeds.
  EXPECT_EQ(dataio::unregister_data_io_rows(dataio::data_io_rows()), S_OK);
}

TEST(DataIORegistration, AClassThatCannotBeFoundReportsTheClassError) {
  ts::testing::ScopedHome home;
  // No module file for a null address: the classes cannot be registered.
  EXPECT_EQ(dataio::register_data_io_rows(dataio::data_io_rows(), nullptr), SELFREG_E_CLASS);
}

TEST(DataIOModuleStart, LanguageNamesTheResourcesAndEnglishServesTheRest) {
  struct Case {
    const char* stored;  // null: no value
    const char* language;
    const char* library;
  } cases[] = {
      {nullptr, "EN", "lwdataioRes_EN.dll"},
      {"EN", "EN", "lwdataioRes_EN.dll"},
      {"DE", "DE", "lwdataioRes_DE.dll"},
  };
  for (const auto& c : cases) {
    ts::testing::ScopedHome home;
    if (c.stored != nullptr)
      ASSERT_TRUE(CRegistry(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary 11").WriteString("Preferences", "ResourceLanguage", c.stored));
    dataio::DataIOModuleStart start;
    ASSERT_TRUE(dataio::start_data_io_module(start));
    EXPECT_EQ(start.registry_key, "Orvantis");
    EXPECT_EQ(start.profile_name, "Tessary 11");
    EXPECT_EQ(start.language, c.language);
    EXPECT_EQ(start.resource_library, c.library);
    EXPECT_EQ(start.resource_language, "EN");
    EXPECT_EQ(start.help_file, "C:\\Linkweaver.hlp");
  }
}

TEST(DataIOModuleStart, HelpFileLiesInTheHelpFolder) {
  EXPECT_EQ(dataio::help_file_path("D:\\Help"), "D:\\Help\\Linkweaver.hlp");
  EXPECT_EQ(dataio::help_file_path("D:\\Help\\"), "D:\\Help\\Linkweaver.hlp");
  ts::testing::ScopedHome home;
  ASSERT_TRUE(CRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvantis\\Linkweaver").WriteString("AppSettings", "HelpDir", "D:\\Help"));
  dataio::DataIOModuleStart start;
  ASSERT_TRUE(dataio::start_data_io_module(start));
  EXPECT_EQ(start.help_file, "D:\\Help\\Linkweaver.hlp");
}

}  // namespace
