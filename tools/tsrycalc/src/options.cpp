#include "options.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/c_locale.h"

namespace tsrycalc {
namespace {

bool read_number(const char* text, double& out) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  out = ts::crt_strtod(text, &end);
  return end != nullptr && *end == '\0' && std::isfinite(out);
}

}  // namespace

CommandLine read_command_line(int argc, const char* const* argv) {
  CommandLine c;
  int i = 1;
  for (; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--trace") == 0) {
      c.options.trace = true;
      continue;
    }
    if (std::strcmp(a, "--tol") == 0 || std::strcmp(a, "--ctol") == 0 ||
        std::strcmp(a, "--origin") == 0) {
      double x = 0;
      if (i + 1 >= argc || !read_number(argv[i + 1], x)) {
        c.problem = std::string(a) + " needs a number";
        return c;
      }
      ++i;
      if (std::strcmp(a, "--origin") == 0) {
        if (x != std::trunc(x) || std::fabs(x) > 16000000) {
          c.problem = "--origin takes a whole number from -16000000 to 16000000";
          return c;
        }
        c.options.origin = static_cast<int>(x);
      } else {
        if (x < 0 || x > 1) {
          c.problem = std::string(a) + " takes a number from 0 to 1";
          return c;
        }
        (std::strcmp(a, "--tol") == 0 ? c.options.tol : c.options.ctol) = x;
      }
      continue;
    }
    if (std::strncmp(a, "--", 2) == 0) {
      c.problem = std::string("unknown option ") + a;
      return c;
    }
    break;
  }
  if (i < argc) c.file = argv[i++];
  if (i < argc) c.problem = "only one script at a time";
  return c;
}

}  // namespace tsrycalc
