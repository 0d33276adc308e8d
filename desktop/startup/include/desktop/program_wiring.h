// The window services the program installs over its shell: what the commands open, the
// component windows and dialogs, the services hosted controls ask their site for, and the
// questions worksheets put to the user. `tessary` and the window tests start the same way. The
// services hosted controls ask their site for are offered, and those the worksheet library asks
// for are lent, in the shell's application host.
#pragma once

#include <string>
#include <vector>

namespace desk {

class ApplicationShell;
class WorksheetPlaybackWindows;

// Who answers the questions worksheets put: a person at the program's window, or nobody (the
// automation start, whose callers decide: consent by the worksheet policy they set, and a
// document library's worksheet opens as when nobody is asked).
enum class Attendance { attended, unattended };

// Installs every window service of the program on `shell`, whose frame owns the windows they
// open; before the shell starts, so that files opened at start have them too. Each window
// folder registers what the commands open (desktop/program_registry.h) and offers or lends its
// services through its own register_* or install_* function, all called from here. `movies`
// plays the worksheets' movie regions and outlives the shell; `program_folder` holds the
// program's resources (the resource centre's books); unattended, no question is put to the
// user. Answers what could not be installed (a component module missing or without its window
// entry), empty when everything was.
std::vector<std::string> wire_program(ApplicationShell& shell, WorksheetPlaybackWindows& movies,
                                      const std::string& program_folder,
                                      Attendance attendance = Attendance::attended);

// Leaves the services installed but owned by no window, takes back what the commands open, and
// puts no more questions to the user, before the shell's frame goes while the process goes on
// (a window test ends).
void unwire_program(ApplicationShell& shell, const std::string& program_folder);

}  // namespace desk
