// tsregsvr [-u] MODULE...
// Loads each module by its absolute path and calls DllRegisterServer (DllUnregisterServer
// with -u). Silent on success; one line on standard error and exit status 1 on failure.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/error_info.h"
#include "platform/hresult.h"
#include "platform/module.h"

namespace {

using EntryFn = HRESULT (*)();

int usage() {
  std::fprintf(stderr, "usage: tsregsvr [-u] MODULE...\n");
  return 1;
}

// Empty when it worked, else the reason.
std::string run(const std::string& name, const char* entry) {
  std::error_code ec;
  const std::string path = std::filesystem::absolute(name, ec).lexically_normal().string();
  if (ec) return "cannot make an absolute path";
  HMODULE module = LoadLibraryA(path.c_str());
  if (!module) return ts::module_last_error();
  auto call = ts::module_symbol<EntryFn>(module, entry);
  std::string problem;
  if (!call) {
    problem = std::string("the module has no ") + entry;
  } else if (const HRESULT hr = call(); FAILED(hr)) {
    problem = std::string(entry) + " failed with " + ts::hresult_text(hr);
    if (const std::string why = ts::take_error_description(); !why.empty()) problem += ": " + why;
  }
  FreeLibrary(module);
  for (char& c : problem)
    if (c == '\n' || c == '\r') c = ' ';  // one line per failure
  return problem;
}

}  // namespace

int main(int argc, char** argv) {
  const char* entry = "DllRegisterServer";
  std::vector<std::string> modules;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-u") == 0)
      entry = "DllUnregisterServer";
    else if (argv[i][0] == '-')
      return usage();
    else
      modules.emplace_back(argv[i]);
  }
  if (modules.empty()) return usage();
  for (const std::string& name : modules) {
    if (const std::string problem = run(name, entry); !problem.empty()) {
      std::fprintf(stderr, "tsregsvr: %s: %s\n", name.c_str(), problem.c_str());
      return 1;
    }
  }
  return 0;
}
