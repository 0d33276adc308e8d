#include "platform/curl_calls.h"

#include <string>

#include "platform/module.h"

namespace {

struct LoadedCurlCalls {
  const CurlCalls* calls = nullptr;
  std::string problem;
};

LoadedCurlCalls load_curl_calls() {
  LoadedCurlCalls loaded;
  HMODULE module = LoadLibraryA(kCurlCallsModule);
  if (module == nullptr) {
    loaded.problem = "The web transfer module could not be loaded: " + ts::module_last_error();
    return loaded;
  }
  const auto entry = ts::module_symbol<CurlCallsEntry>(module, kCurlCallsEntry);
  const CurlCalls* calls = entry != nullptr ? entry() : nullptr;
  if (calls == nullptr) {
    loaded.problem = "The web transfer module has no entry " + std::string(kCurlCallsEntry) + ".";
    return loaded;
  }
  // Kept loaded: curl's global state lives as long as the process.
  if (calls->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    loaded.problem = "The web transfer library could not be set up.";
    return loaded;
  }
  loaded.calls = calls;
  return loaded;
}

const LoadedCurlCalls& loaded_curl_calls() {
  static const LoadedCurlCalls loaded = load_curl_calls();
  return loaded;
}

}  // namespace

const CurlCalls* curl_calls() { return loaded_curl_calls().calls; }

const char* curl_calls_problem() { return loaded_curl_calls().problem.c_str(); }
