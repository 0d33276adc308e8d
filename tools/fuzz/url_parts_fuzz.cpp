// Cracks a URL text and resolves a reference against it. Input: the URL, a NUL, the reference.
// Cracked parts must fit their limits; a combined URL must fit its buffer, carry no control
// bytes, and crack again with its scheme.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "values/file_paths.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::string base = input.substr(0, nul);
  const std::string reference = nul == std::string::npos ? std::string() : input.substr(nul + 1);

  UrlComponents url;
  const HRESULT hr = url.crack(base.c_str());
  require(hr == url.status());
  if (FAILED(hr)) {
    require(url.scheme().empty() && url.path().empty());
    return 0;
  }
  require(url.scheme().size() < UrlComponents::SCHEME_CHARS);
  require(url.host().size() < UrlComponents::HOST_CHARS);
  require(url.user().size() < UrlComponents::USER_CHARS);
  require(url.password().size() < UrlComponents::PASSWORD_CHARS);
  require(url.path().size() < UrlComponents::PATH_CHARS);
  require(url.extra().size() < UrlComponents::EXTRA_CHARS);
  require(url.port() >= 0 && url.port() <= 65535);

  for (bool as_folder : {false, true}) {
    std::string combined;
    if (!url.combine(reference, as_folder, combined)) continue;
    require(combined.size() < UrlComponents::COMBINED_CHARS);
    for (char c : combined) require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    UrlComponents again;
    require(again.crack(combined.c_str()) != UrlComponents::UNRECOGNIZED_SCHEME);
  }
  return 0;
}
