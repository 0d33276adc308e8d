// The shell of the automation start (`tessary --automation`): scripts drive it over the bus and
// nobody sees it, yet its worksheets have the window services the window program has.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/application_shell.h"

namespace desk {

class WorksheetPlaybackWindows;

// A shell whose frame is never shown, with no splash and no recovery offered, wired as the
// window program is (wire_program) with nobody to answer a question. `options` gives its
// profile and settings (null: the program's); `movies` outlives the shell; `problems` gets what
// could not be installed.
std::unique_ptr<ApplicationShell> make_automation_shell(ApplicationShell::Options options,
                                                        WorksheetPlaybackWindows& movies,
                                                        const std::string& program_folder,
                                                        std::vector<std::string>& problems);

}  // namespace desk
