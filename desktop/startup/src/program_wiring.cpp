#include "desktop/program_wiring.h"

#include <QObject>
#include <QWidget>
#include <QtGlobal>
#include <array>

#include "desktop/animation_library.h"
#include "desktop/animation_window.h"
#include "desktop/application_object.h"
#include "desktop/application_shell.h"
#include "desktop/consent_question.h"
#include "desktop/control_help_service.h"
#include "desktop/drawing_wizard_dialog.h"
#include "desktop/embedded_object_opening.h"
#include "desktop/file_wizard_dialog.h"
#include "desktop/graph_type_chooser.h"
#include "desktop/graph_wizard_sheet.h"
#include "desktop/image_viewer_windows.h"
#include "desktop/library_dialogs.h"
#include "desktop/main_frame.h"
#include "desktop/odbc_wizard_dialog.h"
#include "desktop/optimized_result_popup.h"
#include "desktop/picture_clipboard_service.h"
#include "desktop/plot3d_window_services.h"
#include "desktop/program_registry.h"
#include "desktop/qt_application_host.h"
#include "desktop/resource_center_frame.h"
#include "desktop/script_component_dialogs.h"
#include "desktop/script_editor_service.h"
#include "desktop/spreadsheet_dialogs.h"
#include "desktop/statistics_windows.h"
#include "desktop/table_window_services.h"
#include "desktop/worksheet_events.h"
#include "desktop/worksheet_playback.h"
#include "platform/class_table.h"
#include "platform/guid.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "sheetcore/program_services.h"
#include "sheetcore/site_services.h"
#include "script_window_opening.h"

namespace desk {

namespace {

// A component module the program's windows take entries of once it loads.
struct ModuleEntry {
  const char* prog_id;
  bool (*install)(HMODULE module, QWidget* parent);
  const char* not_installed;
  const char* module_name;
};

constexpr std::array<ModuleEntry, 1> kModuleEntries = {{
    {"Tessary.PictureWizard.Wizard", &install_picture_page_rule,
     "The image viewer's property page is not installed.", "The image viewer's module"},
}};

// The module file the registry names for a ProgID's class; empty when it is not registered.
std::string registered_module(const char* prog_id) {
  CLSID clsid{};
  if (FAILED(ts::clsid_from_progid(prog_id, &clsid))) return {};
  return ts::reg_get_string(HKEY_CLASSES_ROOT, "CLSID\\" + ts::format_guid(clsid) + "\\InprocServer32", "");
}

// What the program takes of component modules' entries, installed over `frame` when their
// module loads (the first component of the module a worksheet makes or opens), not at start;
// forgotten with the frame.
class ModuleEntryWatch final : public QObject {
 public:
  explicit ModuleEntryWatch(QWidget* frame) : QObject(frame), frame_(frame) {
    for (size_t i = 0; i < kModuleEntries.size(); ++i) watches_[i] = {this, &kModuleEntries[i]};
  }
  ~ModuleEntryWatch() override {
    for (Watch& w : watches_) ts::forget_module_load_hook(&module_loaded, &w);
  }

  // Watches every module; answers the problems of those not registered.
  std::vector<std::string> watch_all() {
    std::vector<std::string> problems;
    for (Watch& w : watches_) {
      const std::string module = registered_module(w.entry->prog_id);
      if (module.empty() || !ts::when_module_loads(module, &module_loaded, &w))
        problems.emplace_back(w.entry->not_installed);
    }
    return problems;
  }

 private:
  struct Watch {
    ModuleEntryWatch* owner = nullptr;
    const ModuleEntry* entry = nullptr;
  };

  static void module_loaded(HMODULE loaded, void* context) {
    const Watch& w = *static_cast<Watch*>(context);
    // Held for the program's life: what was installed keeps the entries it took.
    HMODULE held = LoadLibraryA(ts::module_path(loaded).c_str());
    if (held == nullptr) {
      qWarning("tessary: %s cannot be loaded.", w.entry->module_name);
    } else if (!w.entry->install(held, w.owner->frame_)) {
      FreeLibrary(held);
      qWarning("tessary: %s has no entry for the program.", w.entry->module_name);
    }
  }

  QWidget* frame_;
  std::array<Watch, kModuleEntries.size()> watches_;
};

// What the commands of the folders above the command table open, in windows owned by `owner`.
ProgramRegistry registered_commands(ProgramServices& lent, QWidget* owner, const std::string& program_folder) {
  ProgramRegistry registry;
  // The Script Window reaches the same application object as scripts over the bus.
  register_script_window(registry, owner, [] { return static_cast<IDispatch*>(&tsauto::CTSAppObj::instance()); });
  // Movies play in the playback window, and are recorded in the animation window.
  register_playback(registry, lent, owner);
  register_animation_window(registry, lent, owner);
  // Help > Resource Center and Open E-book: e-books in windows of their own.
  register_resource_center(registry, owner, program_folder);
  return registry;
}

// The services whose windows and boxes belong to `owner` (null: to no window); those hosted
// controls ask their site for are offered in `site`, those the library asks for lent in `lent`.
void install_owned_services(SiteServices& site, ProgramServices& lent, QWidget* owner,
                            const std::string& program_folder) {
  offer_program_registry(site, registered_commands(lent, owner, program_folder));
  // Embedded objects open in the program of their kind.
  install_embedded_object_opener(lent, owner);
  // The component modules' wizards and dialogs: the wizards find them among the services the
  // worksheet lends them, the controls at their site.
  install_script_component_dialogs(site, owner);
  install_script_editor_service(site, owner);
  install_graph_wizard(site, owner);
  install_drawing_wizard(site, owner);
  install_file_wizards(site, owner);
  install_file_dialogs(site, owner);
  install_picture_wizard(site, owner);
  install_spreadsheet_dialogs(site, owner);
  install_plot3d_window_services(site, owner);
  // After the plots' services: the ODBC read's sheet goes in front of the plots' one.
  install_odbc_wizard(site, owner);
  install_statistics_windows(site, owner);
  install_graph_type_choice(site);
  // Data tables copy, paste and drag through the system clipboard and ask with real boxes.
  install_table_window_services(site, owner);
  // A control's help request opens its page of the help in the resource centre.
  install_control_help(site, owner);
}

}  // namespace

std::vector<std::string> wire_program(ApplicationShell& shell, WorksheetPlaybackWindows& movies,
                                      const std::string& program_folder, Attendance attendance) {
  CMainFrame& frame = shell.main_frame();
  SiteServices& site = *shell.host().site_services();
  ProgramServices& lent = *program_services_of(shell.host());
  if (attendance == Attendance::attended) {
    // A worksheet's requests beyond its folder are put to the user (those of the files opened at
    // start too), and worksheets of document libraries ask about checking out and in.
    install_consent_questions(lent, nullptr);
    lent.library = library_dialog_prompts();
  }
  install_worksheet_playback(shell, movies);
  install_owned_services(site, lent, &frame, program_folder);
  // The image viewer copies and pastes pictures through the system clipboard.
  install_picture_clipboard(site);
  install_image_viewer_windows(site);
  install_optimized_result_popup(frame.worksheet_events().popups());
  // The image viewer's property page takes its module's entry once it loads.
  return (new ModuleEntryWatch(&frame))->watch_all();
}

void unwire_program(ApplicationShell& shell, const std::string& program_folder) {
  ProgramServices& lent = *program_services_of(shell.host());
  SiteServices& site = *shell.host().site_services();
  install_owned_services(site, lent, nullptr, program_folder);
  // No command opens a window any more.
  offer_program_registry(site, {});
  lent.library = LibraryPrompts();
  lent.ask_consent = nullptr;
}

}  // namespace desk
