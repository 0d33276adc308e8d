#include "kernel_names.h"

#include <algorithm>

namespace symbridge {
namespace {

constexpr std::string_view kKernelNames[] = {
#include "kernel_names.inc"
};

}  // namespace

std::span<const std::string_view> kernel_names() { return kKernelNames; }

bool is_kernel_name(std::string_view name) {
  return std::binary_search(std::begin(kKernelNames), std::end(kKernelNames), name);
}

}  // namespace symbridge
