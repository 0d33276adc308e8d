#include "desktop/automation_start.h"

#include <utility>

#include "desktop/document_manager.h"
#include "desktop/program_wiring.h"

namespace desk {

std::unique_ptr<ApplicationShell> make_automation_shell(ApplicationShell::Options options,
                                                        WorksheetPlaybackWindows& movies,
                                                        const std::string& program_folder,
                                                        std::vector<std::string>& problems) {
  options.show_splash = false;
  options.offer_recovery = false;
  options.show_frame = false;
  auto shell = std::make_unique<ApplicationShell>(std::move(options));
  problems = wire_program(*shell, movies, program_folder, Attendance::unattended);
  return shell;
}

}  // namespace desk
