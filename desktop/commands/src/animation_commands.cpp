#include "desktop/animation_command.h"

#include <utility>

namespace desk {

namespace {
struct AnimationOpeners {
  std::function<void()> playback;
  std::function<void(CommandContext&)> animate;
};
AnimationOpeners& animation_openers() {
  static AnimationOpeners openers;
  return openers;
}
}  // namespace

void set_playback_opener(std::function<void()> opener) { animation_openers().playback = std::move(opener); }
void set_animate_opener(std::function<void(CommandContext&)> opener) {
  animation_openers().animate = std::move(opener);
}

namespace parts {

CommandState rule_playback(const CommandContext&) { return {static_cast<bool>(animation_openers().playback), -1, {}}; }

bool run_playback(CommandContext&) {
  if (!animation_openers().playback) return false;
  animation_openers().playback();
  return true;
}

CommandState rule_animate(const CommandContext& c) {
  return {static_cast<bool>(animation_openers().animate) && c.view != nullptr, -1, {}};
}

bool run_animate(CommandContext& c) {
  if (!animation_openers().animate || c.view == nullptr) return false;
  animation_openers().animate(c);
  return true;
}

}  // namespace parts

}  // namespace desk
