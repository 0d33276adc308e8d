// A process-wide set of hook functions over their defaults, as the layers below the library's
// services keep them: installing a set keeps the default of each listed hook it leaves null
// (the others are taken as given), and reset puts every default back. Constant-initialised, so
// the defaults answer before any static initialiser runs.
#pragma once

template <class Hooks, auto... Defaulted>
class InstalledHooks {
 public:
  explicit constexpr InstalledHooks(const Hooks& defaults) : defaults_(defaults), hooks_(defaults) {}
  const Hooks& get() const { return hooks_; }
  void install(const Hooks& hooks) {
    hooks_ = hooks;
    ((hooks_.*Defaulted == nullptr ? void(hooks_.*Defaulted = defaults_.*Defaulted) : void()), ...);
  }
  void reset() { hooks_ = defaults_; }

 private:
  Hooks defaults_;
  Hooks hooks_;
};
