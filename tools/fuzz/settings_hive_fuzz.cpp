// Reads every setting of the settings store from a current-user hive given as the input:
// numbers, texts, locators and lists (with hostile counts), the annotation folder, and the
// application object's locations built on them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/tsry_app.h"
#include "fuzz_home.h"
#include "settings/settings_store.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

bool program(Locator& out) {
  out = Locator("C:\\prog\\bin\\tessary");
  return true;
}

template <class T>
void check(int ok, const T&) {
  require(ok == 0 || ok == 1);
}
void check(int ok, const tsArray<Locator>& list) {
  require(ok == 0 || ok == 1);
  require(list.count() >= 0 && list.count() <= list.capacity());
}
void check(int ok, const tsArray<std::string>& list) {
  require(ok == 0 || ok == 1);
  require(list.count() >= 0 && list.count() <= list.capacity());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Home& home = fuzz::Home::get();
  home.clear();
  std::ofstream(home.path() + "/hkcu.reg", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                     static_cast<std::streamsize>(size));
  WinIniFileData settings(program);
#define TS_SETTING_get(name, type) \
  {                                \
    type out{};                    \
    check(settings.name(out), out); \
  }
#define TS_SETTING_set(name, type)
#define TS_SETTING_flag(name, type)
#define TS_SETTING_annot(name, type)
#define X(name, access, type, row) TS_SETTING_##access(name, type)
#include "settings/settings_ops.def"
#undef X
  Locator folder;
  check(settings.GetHbkAnnotDir(folder, "Physics"), folder);

  TsryApp& app = TsryApp::Instance();
  app.starting_app(Locator("C:\\prog\\bin\\tessary"), &settings);
  LocatorList all;
  check(app.GetAllKnownHandbooks(all), all);
  Locator one;
  check(app.GetMapleLib(one), one);
  check(app.GetLocalWorkingDirectory(one), one);
  app.closing_app();
  TsryApp::free_instance();
  return 0;
}
