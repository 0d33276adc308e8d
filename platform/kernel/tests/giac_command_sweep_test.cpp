// Every giac command called with file names: none that the command filter lets through may
// try to open, create or remove a file, start a program or open a socket. A giac release
// that adds such a command fails here until the filter refuses it by name.
#include <giac/config.h>
#include <giac/giac.h>
#include <giac/input_lexer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "child_kernel.h"
#include "giac_commands.h"

namespace tskernel::testing {
namespace {

std::vector<std::string> giac_command_names() {
  std::set<std::string> names;
  for (auto* p = giac::builtin_lexer_functions_begin(); p != giac::builtin_lexer_functions_end(); ++p)
    if (p->first != nullptr) names.insert(p->first);
  return {names.begin(), names.end()};
}

bool is_plain_name(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_';
  });
}

TEST(KernelCommandSweep, NoCommandLetThroughTriesFilesProgramsOrSockets) {
  const std::vector<std::string> names = giac_command_names();
  ASSERT_GT(names.size(), 1000u);
  const auto& refused = refused_command_names();
  std::vector<std::string> swept;
  for (const std::string& name : names)
    if (is_plain_name(name) && !std::binary_search(refused.begin(), refused.end(), name))
      swept.push_back(name);

  // Each command with a file name alone and with two (the shapes that found every such command
  // of giac 1.9), each statement in a process of its own; several kernels at once.
  const std::string file = "\"/tmp/tskernel-sweep-no-such-folder/f.txt\"";
  const std::vector<std::string> shapes = {"(" + file + ");", "(" + file + "," + file + ");"};
  constexpr unsigned kKernels = 4;
  std::atomic<size_t> next{0};
  std::vector<std::vector<std::string>> found(kKernels);
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < kKernels; ++t) {
    threads.emplace_back([&, t] {
      KernelOptions options;
      options.limits = {1, 512};
      ChildKernel kernel(kernel_program_path(), options);
      for (size_t i = next++; i < swept.size(); i = next++)
        for (const std::string& shape : shapes)
          if (kernel.evaluate(swept[i] + shape, nullptr).refused_attempts > 0) {
            found[t].push_back(swept[i] + shape);
            break;
          }
    });
  }
  for (std::thread& t : threads) t.join();
  std::vector<std::string> all;
  for (const auto& f : found) all.insert(all.end(), f.begin(), f.end());
  std::sort(all.begin(), all.end());
  std::string list;
  for (const std::string& s : all) list += "  " + s + "\n";
  EXPECT_TRUE(all.empty()) << "commands that tried files, programs or sockets:\n" << list;
}

}  // namespace
}  // namespace tskernel::testing
