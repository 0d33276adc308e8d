// What the window folders above the command table register with the program for its commands:
// the windows those commands open. Each such folder fills its members in its register_*
// function, which `wire_program` calls; the table is then offered among the program host's site
// services, and the commands (and the help pages) find it in the attached host, so two programs
// in one process, or a test's own host, each keep their own. A member left empty: the command
// that runs it is disabled, and what asks for it does without.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/guid.h"

class SiteServices;

namespace desk {

struct CommandContext;

struct ProgramRegistry {
  static constexpr IID iid = ts::make_guid("4B7E2D19-6C05-4A8F-93D1-E2A85C17F046");

  // Tools > Script Window: a new script window.
  std::function<void()> open_script_window;
  // Tools > Playback: the playback window; Tools > Animate: the recording window over the view.
  std::function<void()> open_playback;
  std::function<void(CommandContext&)> open_animation;
  // Help > Resource Center and Help > Open E-book.
  std::function<void()> open_resource_center;
  std::function<void()> open_ebook;
  // The resource centre at a page of its book (empty: its home page; an absolute path or a web
  // address stands as it is); answers whether the page opened.
  std::function<bool(const std::string& page)> open_resource_center_page;
  // Switches the open resource-centre windows to a keyboard-shortcut set (0 the own set, else
  // the standard one).
  std::function<void(int set)> switch_resource_center_shortcuts;
};

// Offers `registry` in `site`, in place of the one offered before.
void offer_program_registry(SiteServices& site, ProgramRegistry registry);
// The registry the attached application host offers; an empty one when it offers none.
ProgramRegistry attached_program_registry();
// The member `what` of the attached host's registry (empty when it offers none).
template <class Fn>
Fn registered(Fn ProgramRegistry::*what) {
  return attached_program_registry().*what;
}
// Runs the member `what` of the attached host's registry on `args`; false when it is empty.
template <class Fn, class... Args>
bool run_registered(Fn ProgramRegistry::*what, Args&&... args) {
  const Fn run = registered(what);
  if (!run) return false;
  run(std::forward<Args>(args)...);
  return true;
}

}  // namespace desk
