// The kernel link's own rules: chatter before an answer, error keys, the statement limit and
// the library folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <algorithm>

#include "kernel_link.h"

namespace symbridge {
namespace {

namespace fs = std::filesystem;

TEST(KernelLink, LeadingMessageSentencesAreRemoved) {
  const std::pair<const char*, const char*> cases[] = {
      {"x+1", "x+1"},
      {"1.5", "1.5"},
      {"-3.", "-3."},
      {"Some words here. x+1", " x+1"},
      {"One sentence. Another one. y", " y"},
      {"MATRIX([[1]]) and more words.", "MATRIX([[1]]) and more words."},
      {"proc (x) x end. y", "proc (x) x end. y"},
      {"A `name`. y", "A `name`. y"},
      {"A `%-name`. y", "A `%-name`. y"},  // the closing quote is followed by '.'
      {"Two words. `%-x", " `%-x"},
      {"a -.5", "a -.5"},
  };
  for (const auto& [output, answer] : cases) EXPECT_EQ(strip_message_sentences(output), answer) << output;
}

TEST(KernelLink, ErrorKeysAreMessageKeysOrMapleFail) {
  EXPECT_EQ(error_key_of("Error, (in tsry_solve) MapleFail"), "MapleFail");
  EXPECT_EQ(error_key_of("Error, (in tessary)   InvalKeyword"), "InvalKeyword");
  EXPECT_EQ(error_key_of("Error, (in f) not a key at all"), "MapleFail");
  EXPECT_EQ(error_key_of("Error, syntax error"), "MapleFail");
  EXPECT_EQ(error_key_of("InputTooLong"), "InputTooLong");
  EXPECT_EQ(error_key_of(""), "MapleFail");
  EXPECT_EQ(error_key_of("Error, (in"), "MapleFail");
}

TEST(KernelLink, StatementsOverTheLimitAreNotSent) {
  const std::string statement(kMaxStatementBytes + 1, ' ');
  EXPECT_EQ(evaluate_statement(statement.c_str()), nullptr);
  EXPECT_STREQ(kernel_error_key(), "InputTooLong");
  EXPECT_FALSE(kernel_interrupted());
}

TEST(KernelLink, LibraryFoldersAreFoundBelowTheModuleFolder) {
  char pattern[] = "/tmp/symbridge-folders-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path base = pattern;
  for (const char* folder : {"a", "a/inner", "b", "c"}) fs::create_directories(base / folder);
  for (const char* file : {"maple.lib", "a/maple.lib", "a/inner/maple.lib", "c/maple.lib"})
    std::ofstream(base / file) << "# library\n";
  std::ofstream(base / "b/other.lib") << "";
  fs::create_directory_symlink(base, base / "b/loop");  // not followed
  const std::vector<std::string> folders = library_folders(base.string());
  ASSERT_EQ(folders.size(), 4u);
  EXPECT_EQ(folders.back(), base.string());
  // Subfolders come before their parent, each subfolder finished before the next.
  const auto at = [&](const std::string& f) {
    return std::find(folders.begin(), folders.end(), (base / f).string()) - folders.begin();
  };
  EXPECT_LT(at("a/inner"), at("a"));
  EXPECT_LT(at("c"), 4);
  EXPECT_TRUE(library_folders("").empty());
  fs::remove_all(base);
}

}  // namespace
}  // namespace symbridge
