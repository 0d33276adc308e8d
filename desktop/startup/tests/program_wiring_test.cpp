// After start-up every service the program installs is there: a probe for each install point,
// asked of the window the window tests and the program both start with.
#include <gtest/gtest.h>

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "desktop/automation_start.h"
#include "desktop/command_table.h"
#include "desktop/graph_type_choice.h"
#include "desktop/optimized_result_popup.h"
#include "desktop/popup_windows.h"
#include "desktop/program_registry.h"
#include "desktop/program_window_fixture.h"
#include "desktop/qt_application_host.h"
#include "desktop/resource_center_command.h"
#include "desktop/resource_center_frame.h"
#include "desktop/worksheet_events.h"
#include "drawing/drawing_wizard_steps.h"
#include "fileio/file_dialog.h"
#include "fileio/file_wizard_steps.h"
#include "graphlink/graph_wizard_model.h"
#include "imageviewer/picture_wizard_steps.h"
#include "lwfc/service_table.h"
#include "odbcio/odbc_pages.h"
#include "platform/imageview_windows.h"
#include "platform/picture_clipboard.h"
#include "platform/table_window_services.h"
#include "plot3d/plot_window_services.h"
#include "sheetcore/application_host.h"
#include "sheetcore/program_services.h"
#include "sheetmath/control_site_services.h"
#include "spreadsheet/excel_wizard.h"
#include "statslink/statistics_dialogs.h"
#include "tsscript/script_dialogs.h"
#include "tsscript/script_worksheet.h"

namespace {

constexpr int kScriptWindow = 15044;
constexpr int kAnimate = 639;
constexpr int kPlayback = 640;
constexpr int kResourceCenter = 32775;
constexpr int kOpenEbook = 163;
constexpr int kExamplesPage = 20008;

class ProgramWiring : public desk::testing::ProgramWindowFixture {
 public:
  // What the probes ask: a command's state now, the shell's host, the frame.
  bool enabled(int command) { return desk::command_state(command, frame().command_context()).enabled; }
  desk::QtApplicationHost& host() { return shell_->host(); }
  // What the program lends the worksheet library in its host.
  ProgramServices& lent() { return *program_services_of(host()); }
  CMainFrame& main_frame() { return frame(); }

  // The table of window callbacks offered for `Table`, as a component finds it; empty when none.
  template <class Table>
  static Table offered() {
    ts::ComPtr<IUnknown> service;
    if (FAILED(query_control_site_service(Table::iid, reinterpret_cast<void**>(&service)))) return {};
    const auto table = lwfc::find_service_table<Table>(service.Get());
    return table ? table->table() : Table{};
  }

  static bool site_service(REFIID iid) {
    IUnknown* service = nullptr;
    if (FAILED(query_control_site_service(iid, reinterpret_cast<void**>(&service))) || service == nullptr) return false;
    service->Release();
    return true;
  }
};

struct InstallPoint {
  const char* what;
  std::function<bool(ProgramWiring&)> installed;
};

TEST_F(ProgramWiring, EveryServiceTheProgramInstallsIsInstalledAfterStartUp) {
  const auto site = [](REFIID iid) { return [iid](ProgramWiring&) { return site_service(iid); }; };
  const InstallPoint points[] = {
      {"Tools > Script Window opens a script window", [](ProgramWiring& t) { return t.enabled(kScriptWindow); }},
      {"Tools > Playback opens the playback window", [](ProgramWiring& t) { return t.enabled(kPlayback); }},
      {"Tools > Animate opens the recording window", [](ProgramWiring& t) { return t.enabled(kAnimate); }},
      {"the animation window takes the bands dragged over worksheets", [](ProgramWiring& t) {
         const BandWatcher& w = t.lent().band_watcher;
         return w.watching && w.take && !w.watching();
       }},
      {"the animation library is unloaded at the end", [](ProgramWiring& t) { return static_cast<bool>(t.lent().unload_animation); }},
      {"File > Send Mail reaches the mail program", [](ProgramWiring& t) { return static_cast<bool>(t.lent().hand_to_mail); }},
      {"document libraries' check-out, check-in and comment questions", [](ProgramWiring& t) {
         const LibraryPrompts& p = t.lent().library;
         return p.checkout && p.checkin && p.checkin_form;
       }},
      {"embedded objects open in a program of their kind", [](ProgramWiring& t) {
         return t.lent().embedded_objects.open && t.lent().embedded_objects.can_open;
       }},
      {"movie regions play in windows", [](ProgramWiring& t) { return t.host().media_windows() != nullptr; }},
      {"Help > Resource Center and Open E-book", [](ProgramWiring& t) { return t.enabled(kResourceCenter) && t.enabled(kOpenEbook); }},
      {"a worksheet's requests beyond its folder are asked", [](ProgramWiring& t) { return static_cast<bool>(t.lent().ask_consent); }},
      {"scripted components' editor, wizards and password", [](ProgramWiring&) {
         const auto d = offered<tsscript::ScriptDialogs>();
         return d.edit_script && d.export_component && d.wizard && d.check_password;
       }},
      {"scripted components reach their worksheet", [](ProgramWiring&) {
         return static_cast<bool>(offered<tsscript::WorksheetObjectSource>().object_for);
       }},
      {"statistics components' wizard, question and editor", [](ProgramWiring&) {
         const auto d = offered<statslink::StatisticsDialogs>();
         return d.wizard && d.ask && d.edit_script;
       }},
      {"the graph component's wizard", [](ProgramWiring&) {
         const auto w = offered<graphlink::GraphWizardWindows>();
         return w.wizard && w.statistics_wizard;
       }},
      {"the spreadsheet's wizard and save dialog", [](ProgramWiring&) {
         const auto w = offered<spreadsheet::SpreadsheetWindows>();
         return w.wizard && w.save_workbook;
       }},
      {"the drawing component's wizard sheets", [](ProgramWiring&) {
         return static_cast<bool>(offered<drawing::DrawingWizardWindows>().show_sheet);
       }},
      {"the file components' wizards and the data tables' import and export", [](ProgramWiring&) {
         return static_cast<bool>(offered<fileio::FileWizardWindows>().show_steps);
       }},
      {"the file components' file dialog and question box", [](ProgramWiring&) {
         const auto d = offered<fileio::FileDialogs>();
         return d.file_dialog && d.ask;
       }},
      {"the image viewer's wizard page", [](ProgramWiring&) {
         return static_cast<bool>(offered<imageviewer::PictureWizardWindows>().show_page);
       }},
      {"the ODBC wizard's pages", [](ProgramWiring&) { return static_cast<bool>(offered<odbcio::OdbcWizardDialogs>().sheet); }},
      {"data tables' window services", site(ITableWindowServices::iid)},
      {"data tables' property sheet", site(ITablePropertySheet::iid)},
      {"3-D plots' window services", site(plot3d::IPlot3DWindowServices::iid)},
      {"3-D plots' property sheet", site(IControlPropertySheet::iid)},
      {"the image viewer's clipboard", site(IPictureClipboard::iid)},
      {"the image viewer's windows", site(IImageviewWindows::iid)},
      {"the statistics graph's choice of graph type", site(IGraphTypeChoice::iid)},
      {"optimised results' popup", [](ProgramWiring& t) {
         return t.main_frame().worksheet_events().popups().findChild<desk::OptimizedResultPopupWindows*>() != nullptr;
       }},
  };
  for (const InstallPoint& point : points) EXPECT_TRUE(point.installed(*this)) << point.what;
}

// What each window folder registers for the commands it serves: after start-up every member is
// there and its command enabled; after unwiring none is, so that no command reaches a window
// that is gone.
struct Registration {
  const char* what;
  bool (*registered)(const desk::ProgramRegistry&);
  int command;  // 0: reached by no command of its own
};

// Whether `registry` holds its member `Member`.
template <auto Member>
bool filled(const desk::ProgramRegistry& registry) {
  return static_cast<bool>(registry.*Member);
}

constexpr Registration kRegistrations[] = {
    {"the script window folder: Tools > Script Window",
     &filled<&desk::ProgramRegistry::open_script_window>, kScriptWindow},
    {"the animation folder: Tools > Playback", &filled<&desk::ProgramRegistry::open_playback>, kPlayback},
    {"the animation folder: Tools > Animate", &filled<&desk::ProgramRegistry::open_animation>, kAnimate},
    {"the resource centre: Help > Resource Center",
     &filled<&desk::ProgramRegistry::open_resource_center>, kResourceCenter},
    {"the resource centre: Help > Open E-book", &filled<&desk::ProgramRegistry::open_ebook>, kOpenEbook},
    {"the resource centre: Help > Examples, at a page of its book",
     &filled<&desk::ProgramRegistry::open_resource_center_page>, kExamplesPage},
    {"the resource centre: the shortcut sets' switcher",
     &filled<&desk::ProgramRegistry::switch_resource_center_shortcuts>, 0},
};

TEST_F(ProgramWiring, EachFolderRegistersItsCommandsAndUnwiringTakesThemBack) {
  const desk::ProgramRegistry wired = desk::attached_program_registry();
  for (const Registration& r : kRegistrations) {
    EXPECT_TRUE(r.registered(wired)) << r.what;
    if (r.command != 0) EXPECT_TRUE(enabled(r.command)) << r.what;
  }
  desk::unwire_program(*shell_, program_folder());
  const desk::ProgramRegistry unwired = desk::attached_program_registry();
  for (const Registration& r : kRegistrations) {
    EXPECT_FALSE(r.registered(unwired)) << r.what;
    if (r.command != 0) EXPECT_FALSE(enabled(r.command)) << r.what;
  }
  EXPECT_FALSE(desk::show_resource_center_page(desk::resource_center_welcome_page()));
}

// A window test's end: the services the controls and the library find stay, with no window
// behind them, and worksheets of later tests put no question that no one would answer.
TEST_F(ProgramWiring, UnwiringKeepsTheServicesAndAsksNoMore) {
  desk::unwire_program(*shell_, program_folder());
  EXPECT_FALSE(static_cast<bool>(lent().ask_consent));
  EXPECT_FALSE(lent().library.checkout || lent().library.checkin || lent().library.checkin_form);
  EXPECT_TRUE(lent().embedded_objects.open);
  EXPECT_TRUE(site_service(ITableWindowServices::iid));
}

// The registry is the program host's own: a test's host, or another program's in the same
// process, finds none of it.
TEST_F(ProgramWiring, TheCommandsRegistryIsTheProgramHostsOwn) {
  {
    HeadlessApplicationHost other;
    ScopedApplicationHost attached(other);
    for (const Registration& r : kRegistrations) EXPECT_FALSE(r.registered(desk::attached_program_registry())) << r.what;
    EXPECT_FALSE(enabled(kScriptWindow));
  }
  EXPECT_TRUE(enabled(kScriptWindow));
}

// Help at a page opens the resource centre over the program's frame through what the resource
// centre registered.
TEST_F(ProgramWiring, AHelpPageOpensTheResourceCentreOverTheFrame) {
  ASSERT_TRUE(desk::show_resource_center_page(desk::resource_center_welcome_page()));
  QPointer<desk::ResourceCenterFrame> centre = desk::resource_center_window();
  ASSERT_FALSE(centre.isNull());
  EXPECT_EQ(centre->parentWidget(), &main_frame());
  centre->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return centre.isNull(); }));
}

// Tools > Script Window opens a new window each time, from the module its first run loads.
TEST_F(ProgramWiring, TheScriptWindowCommandOpensAWindowEachTime) {
  const auto script_windows = [] {
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      open += w->objectName() == QStringLiteral("scriptWindow") && w->isVisible() ? 1 : 0;
    return open;
  };
  const int before = script_windows();
  desk::CommandContext context = frame().command_context();
  ASSERT_TRUE(desk::run_command(kScriptWindow, context));
  ASSERT_TRUE(desk::run_command(kScriptWindow, context));
  EXPECT_EQ(script_windows(), before + 2);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QStringLiteral("scriptWindow")) w->close();
}

// What hosted controls ask their site for and what the library asks for are the program's
// host's: with another host attached (another program in the same process) neither a control
// nor the library finds any of it.
TEST_F(ProgramWiring, TheSiteServicesAreTheProgramHostsOwn) {
  ASSERT_TRUE(site_service(ITableWindowServices::iid));
  ASSERT_TRUE(attached_program_services().hand_to_mail);
  {
    HeadlessApplicationHost other;
    ScopedApplicationHost attached(other);
    EXPECT_FALSE(site_service(ITableWindowServices::iid));
    EXPECT_FALSE(site_service(IControlPropertySheet::iid));
    EXPECT_FALSE(offered<tsscript::ScriptDialogs>().wizard);
    EXPECT_FALSE(offered<graphlink::GraphWizardWindows>().wizard);
    const ProgramServices& lent = attached_program_services();
    EXPECT_FALSE(lent.hand_to_mail || lent.library.checkout || lent.embedded_objects.open || lent.unload_animation ||
                 lent.ask_consent);
  }
  EXPECT_TRUE(site_service(ITableWindowServices::iid));
  EXPECT_TRUE(attached_program_services().hand_to_mail);
}

// The automation start is wired as the window program is, with nobody to ask: what the commands
// open and what hosted controls ask their site for are there, movie regions play in windows,
// and no worksheet's question is put to anybody.
TEST(AutomationStart, IsWiredAsTheWindowProgramWithNobodyToAsk) {
  desk::test_app();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QSettings settings(dir.filePath(QStringLiteral("bars.ini")), QSettings::IniFormat);
  desk::MemoryProfileStore profile;
  desk::WorksheetPlaybackWindows movies;
  desk::ApplicationShell::Options options;
  options.profile = &profile;
  options.settings = &settings;
  options.recovery_folder = dir.filePath(QStringLiteral("recovery"));
  const std::string folder = QCoreApplication::applicationDirPath().toStdString();
  std::vector<std::string> problems;
  const auto shell = desk::make_automation_shell(std::move(options), movies, folder, problems);
  EXPECT_EQ(problems, std::vector<std::string>{});
  EXPECT_FALSE(shell->main_frame().isVisible());

  const desk::ProgramRegistry wired = desk::attached_program_registry();
  const desk::CommandContext context = shell->main_frame().command_context();
  for (const Registration& r : kRegistrations) {
    EXPECT_TRUE(r.registered(wired)) << r.what;
    // Animate also needs a worksheet view, and this start opens no worksheet.
    if (r.command != 0 && r.command != kAnimate) EXPECT_TRUE(desk::command_state(r.command, context).enabled) << r.what;
  }
  EXPECT_NE(shell->host().media_windows(), nullptr);
  EXPECT_TRUE(ProgramWiring::site_service(ITableWindowServices::iid));
  EXPECT_TRUE(static_cast<bool>(ProgramWiring::offered<tsscript::ScriptDialogs>().wizard));
  const ProgramServices& lent = *program_services_of(shell->host());
  EXPECT_TRUE(lent.embedded_objects.open);
  EXPECT_FALSE(static_cast<bool>(lent.ask_consent));
  EXPECT_FALSE(lent.library.checkout || lent.library.checkin || lent.library.checkin_form);
  desk::unwire_program(*shell, folder);
}

}  // namespace
