#include "arg_source.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "arg_reader.h"

namespace xfncall {

std::string argument_text(const char* argument) {
  if (argument[0] != '@') return argument;
  const char* path = argument + 1;
  const auto fail = [path](const std::string& why) {
    throw ArgTextError("cannot read " + std::string(path) + ": " + why);
  };
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), &std::fclose);
  if (!file) fail(std::strerror(errno));
  std::string text;
  char buffer[65536];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, file.get())) {
    if (text.size() + n > kMaxArgFileBytes) fail("longer than 256 MiB");
    text.append(buffer, n);
  }
  if (std::ferror(file.get())) fail(std::strerror(errno));
  return text;
}

}  // namespace xfncall
