#include "kernel_options.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace tskernel {
namespace {

bool read_limit(std::string_view text, long low, long high, long& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

}  // namespace

bool parse_kernel_options(int argc, const char* const* argv, KernelOptions& options,
                          std::string& reason) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (argv[i] == nullptr || argv[i + 1] == nullptr) continue;
    if (std::strcmp(argv[i], "-b") == 0) {
      options.library_folders.push_back(argv[++i]);
    } else if (std::strcmp(argv[i], "-l") == 0) {
      const std::string_view text = argv[++i];
      const auto comma = text.find(',');
      if (comma == std::string_view::npos ||
          !read_limit(text.substr(0, comma), 1, 1L << 20, options.limits.cpu_seconds) ||
          !read_limit(text.substr(comma + 1), 64, 1L << 20, options.limits.memory_mib)) {
        reason = "the kernel limits \"" + std::string(text) +
                 "\" are not seconds,mebibytes (at least 1 second and 64 MiB)";
        return false;
      }
    }
  }
  return true;
}

std::vector<std::string> kernel_option_arguments(const KernelOptions& options) {
  std::vector<std::string> args;
  for (const std::string& folder : options.library_folders) {
    args.push_back("-b");
    args.push_back(folder);
  }
  args.push_back("-l");
  args.push_back(std::to_string(options.limits.cpu_seconds) + "," +
                 std::to_string(options.limits.memory_mib));
  return args;
}

}  // namespace tskernel
