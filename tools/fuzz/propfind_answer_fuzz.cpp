// Reads WebDAV answers as the WebDAV resource does: the property value of the first propstat
// with a 200 status, a header of the answer's head, and addresses shown without credentials.
// Input: the local name (or header name), a NUL, then the answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "webdav/dav_resource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::string name = nul == std::string::npos ? "getcontenttype" : input.substr(0, nul);
  const std::string answer = nul == std::string::npos ? input : input.substr(nul + 1);
  std::string value = "unchanged";
  if (propfind_property(answer, name, value)) {
    if (value.size() > answer.size() * 4 + 1) std::abort();  // decoding never grows past its input
  } else if (value != "unchanged") {
    std::abort();
  }
  if (http_header_value(answer, name).size() > answer.size()) std::abort();
  if (dav_url_without_credentials(answer).size() > answer.size()) std::abort();
  return 0;
}
