// Main of every test program: each test starts from the same process state whatever ran
// before it, so that tests pass alone, in any order and all in one process.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// The collector's filter of loaded libraries' static data (present when the program links it).
extern "C" void GC_register_has_static_roots_callback(int (*)(const char*, void*, size_t))
    __attribute__((weak));

namespace {

// A sanitizer runtime loaded as a shared library holds no collector pointers, but megabytes of
// static tables that each collection would scan (most of a stress run's time).
int scan_unless_sanitizer_runtime(const char* library, void*, size_t) {
  return std::strstr(library, "libclang_rt.") == nullptr &&
         std::strstr(library, "libubsan.so") == nullptr;
}

class CleanStart : public ::testing::EmptyTestEventListener {
  // Default rounding, no floating-point flag left raised by an earlier test.
  void OnTestStart(const ::testing::TestInfo&) override { std::fesetenv(FE_DFL_ENV); }
};

// Skips that do not say the machine lacks something (testsupport/skip.h).
class SkipCheck : public ::testing::EmptyTestEventListener {
 public:
  std::vector<std::string> refused;

 private:
  // The test's name is kept at its start: asking the unit test for the current test while it
  // reports a result would wait on the lock the report holds.
  std::string current_ = "(outside a test)";

  void OnTestStart(const ::testing::TestInfo& test) override {
    current_ = std::string(test.test_suite_name()) + "." + test.name();
  }
  void OnTestEnd(const ::testing::TestInfo&) override { current_ = "(outside a test)"; }
  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (!result.skipped()) return;
    const std::string message = result.message();
    if (message.find("machine lacks: ") != std::string::npos) return;
    refused.push_back(current_ + ": " + message);
  }
};

// The program's own copy of the home it was given (TESSARY_HOME, usually the build's): what its
// tests write (settings, trusted worksheets) neither reaches the shared home nor meets what
// programs running beside it write. Removed at the end.
class PrivateHome {
 public:
  PrivateHome() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "tessary-test-home-XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    const char* given = std::getenv("TESSARY_HOME");
    // A file another program replaces under the copy fails it; it is tried again.
    for (int attempt = 0; given != nullptr && *given != '\0' && attempt < 5; ++attempt) {
      fs::copy(given, path_, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
      if (!ec) break;
    }
    ::setenv("TESSARY_HOME", path_.c_str(), 1);
  }
  ~PrivateHome() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;

 private:
  std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
  const PrivateHome home;
  ::testing::InitGoogleTest(&argc, argv);
  if (GC_register_has_static_roots_callback) {
    GC_register_has_static_roots_callback(scan_unless_sanitizer_runtime);
  }
  ::testing::UnitTest::GetInstance()->listeners().Append(new CleanStart);
  auto* skips = new SkipCheck;
  ::testing::UnitTest::GetInstance()->listeners().Append(skips);
  const int result = RUN_ALL_TESTS();
  if (skips->refused.empty()) return result;
  std::fprintf(stderr, "Skipped without a missing machine feature (TS_SKIP_WITHOUT):\n");
  for (const std::string& s : skips->refused) std::fprintf(stderr, "  %s\n", s.c_str());
  return 1;
}
