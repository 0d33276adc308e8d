// A scripted component in an open worksheet of the program reaches that worksheet's automation
// object as "Worksheet": the worksheet side finds the document whose equation hosts the control.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "desktop/application_shell.h"
#include "desktop/document_manager.h"
#include "desktop/profile_store.h"
#include "desktop/qt_application_host.h"
#include "desktop/script_worksheet_source.h"
#include "desktop/shell_automation_host.h"
#include "desktop/test_app.h"
#include "desktop/worksheet_object.h"
#include "lwfc/control_interfaces.h"
#include "lwfc/registry_settings.h"
#include "platform/bstr.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/site_services.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"
#include "testsupport/scoped_home.h"
#include "tsscript/script_ids.h"
#include "tsscript/script_worksheet.h"

namespace {

class ScriptWorksheetSource : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    ASSERT_TRUE(dir_.isValid());
    CRegistry(HKEY_LOCAL_MACHINE, tsscript::SETTINGS_KEY).WriteString(tsscript::SETTINGS_SECTION, "AllowScripts", "1");
    settings_ = std::make_unique<QSettings>(dir_.filePath(QStringLiteral("bars.ini")), QSettings::IniFormat);
    desk::ApplicationShell::Options options;
    options.profile = &profile_;
    options.settings = settings_.get();
    options.recovery_folder = dir_.filePath(QStringLiteral("recovery"));
    options.show_splash = false;
    options.offer_recovery = false;
    options.show_frame = false;
    shell_ = std::make_unique<desk::ApplicationShell>(std::move(options));
    host_ = std::make_unique<tsauto::ShellAutomationHost>(*shell_, true);
    desk::install_script_worksheet_source(*shell_->host().site_services());
  }
  void TearDown() override {
    host_.reset();
    shell_.reset();
    docDocumentView::reset_views();
  }

  // A scripted control, hosted by a component item, with the object item "Obj".
  static CLWItem* scripted(const std::string& script) {
    CLWItem* item = CLWItem::host_control(tsscript::PROGID_TSScript);
    if (item == nullptr) return nullptr;
    ts::ComPtr<ILWProperties> properties;
    if (FAILED(item->control()->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(&properties))))
      return nullptr;
    properties->SetProperty("Inputs", "1");
    properties->SetProperty("Outputs", "1");
    properties->SetProperty("ObjectName", "Obj");
    properties->SetProperty("Script", script.c_str());
    return item;
  }
  // out := control(in).
  static eqRegion* component(CTessaryDoc* doc, int y, const char* out, const char* in, CLWItem* control) {
    return sheet_testing::add_component(*doc->core(), *doc, y, out, in, control);
  }
  static eqRegion* math(CTessaryDoc* doc, int y, const char* text) {
    return sheet_testing::add_equation(*doc->core(), y, text);
  }
  static std::string shown(eqRegion* eq) { return sheet_testing::shown_answer(eq); }
  static std::string name_of(CTessaryDoc* doc) {
    BSTR name = nullptr;
    EXPECT_EQ(tsauto::worksheet_object_of(doc)->get_Name(&name), S_OK);
    const std::string text = tsauto::name_from_bstr(name);
    SysFreeString(name);
    return text;
  }

  ts::testing::ScopedHome home_{TS_BUILD_HOME};
  QTemporaryDir dir_;
  desk::MemoryProfileStore profile_;
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<desk::ApplicationShell> shell_;
  std::unique_ptr<tsauto::ShellAutomationHost> host_;
};

TEST_F(ScriptWorksheetSource, TheScriptReadsItsOwnWorksheetsProperties) {
  CTessaryDoc* other = host_->new_document();
  CTessaryDoc* doc = host_->new_document();
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(other, nullptr);
  doc->SetPathName(dir_.filePath(QStringLiteral("beam.tsd")).toStdString(), false);
  other->SetPathName(dir_.filePath(QStringLiteral("other worksheet.tsd")).toStdString(), false);
  CLWItem* control = scripted("function ObjEvent_Exec(i, o) { o.Item(0).Value = Worksheet.Name.length * 10 + i.Item(0).Value; }");
  ASSERT_NE(control, nullptr);
  component(doc, 40, "a", "1", control);
  eqRegion* result = math(doc, 120, "(COMPUTE a _)");
  EXPECT_EQ(desk::document_hosting_control(control->control()), doc);
  doc->core()->Recalculate();
  const std::string name = name_of(doc);
  ASSERT_EQ(name, "beam.tsd");
  EXPECT_EQ(shown(result), std::to_string(name.size() * 10 + 1)) << name;
}

TEST_F(ScriptWorksheetSource, AControlNoOpenWorksheetHostsHasNoWorksheet) {
  ASSERT_NE(host_->new_document(), nullptr);
  std::unique_ptr<CLWItem> loose(scripted("function ObjEvent_Exec(i, o) { o.Item(0).Value = 1; }"));
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(desk::document_hosting_control(loose->control()), nullptr);
  EXPECT_EQ(desk::document_hosting_control(nullptr), nullptr);
  ts::ComPtr<IUnknown> source;
  ASSERT_EQ(shell_->host().site_services()->query(tsscript::WorksheetObjectSource::iid,
                                                  reinterpret_cast<void**>(&source)), S_OK);
  EXPECT_FALSE(tsscript::worksheet_object_for(source.Get(), loose->control()));
}

}  // namespace
