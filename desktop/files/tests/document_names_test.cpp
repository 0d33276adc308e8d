#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "desktop/document_names.h"

namespace {

struct DecodeCase {
  const char* text;
  std::string decoded;
};

TEST(DecodeUrlText, EscapesPlusAndBrokenEscapes) {
  const DecodeCase cases[] = {
      {"a+b", "a b"},
      {"%41%62c", "Abc"},
      {"%2f%2F", "//"},
      // A broken escape is "?"; a hexadecimal digit after the "%" goes with the next character.
      {"a%zzb", "a?zb"},
      {"a%4zb", "a?b"},
      // Cut short by the end: nothing is read past it.
      {"a%", "a?"},
      {"a%4", "a?"},
      {"%", "?"},
      {"", ""},
  };
  for (const DecodeCase& c : cases) EXPECT_EQ(desk::decode_url_text(c.text), c.decoded) << c.text;
}

TEST(NormalizeDocumentName, QuotesUrlsAndLocations) {
  const std::string cwd = std::filesystem::current_path().string();
  struct Case {
    std::string text, path;
  };
  const Case cases[] = {
      {"/tmp/a.tsd", "/tmp/a.tsd"},
      {"\"/tmp/a b.tsd\" /print", "/tmp/a b.tsd"},
      {"\"/tmp/a.tsd\"", "/tmp/a.tsd"},
      {"file:///tmp/a%20b.tsd", "/tmp/a b.tsd"},
      {"FILE://localhost/tmp/x+y.tsd", "/tmp/x y.tsd"},
      {"/tmp/../tmp/./c.tsd", "/tmp/c.tsd"},
      {"rel.tsd", cwd + "/rel.tsd"},
      {"http://Server/Dav/Sheet.tsd", "http://Server/Dav/Sheet.tsd"},
      {"ftp://host/a.tsd", "ftp://host/a.tsd"},
      {"/tmp/odd://name.tsd", "/tmp/odd:/name.tsd"},
      {"", ""},
      {"\"\"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(desk::normalize_document_name(c.text), c.path) << c.text;
}

TEST(NormalizeDocumentName, LongNamesAreCut) {
  const std::string location = "https://host/" + std::string(400, 'd');
  EXPECT_EQ(desk::normalize_document_name(location).size(), desk::kMaxDocumentName);
  const std::string path = "/" + std::string(400, 'p');
  EXPECT_EQ(desk::normalize_document_name(path), path.substr(0, desk::kMaxDocumentName));
}

TEST(SameDocument, LocationsIgnoreCaseAndLinksAreTheirTarget) {
  EXPECT_TRUE(desk::same_document("http://h/A.tsd", "HTTP://h/a.TSD"));
  EXPECT_FALSE(desk::same_document("http://h/a.tsd", "/h/a.tsd"));
  EXPECT_FALSE(desk::same_document("", ""));

  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("files-names-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path real = dir / "real.tsd", link = dir / "link.tsd", other = dir / "other.tsd";
  std::FILE* f = std::fopen(real.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  f = std::fopen(other.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  std::filesystem::create_symlink(real, link);
  EXPECT_TRUE(desk::same_document(real.string(), link.string()));
  EXPECT_FALSE(desk::same_document(real.string(), other.string()));
  std::filesystem::remove_all(dir);
}

}  // namespace
