#include <gtest/gtest.h>

#include <string>

#include "values/file_paths.h"

namespace {

TEST(UrlComponents, StatusBeforeAnyAttemptAndForNull) {
  UrlComponents url;
  EXPECT_EQ(url.status(), E_FAIL);
  std::string out;
  EXPECT_FALSE(url.combine("x", false, out));
  EXPECT_EQ(url.crack(nullptr), E_POINTER);
  EXPECT_EQ(url.status(), E_POINTER);
}

TEST(UrlComponents, CracksEveryPart) {
  UrlComponents url;
  ASSERT_EQ(url.crack("https://ann:s3cret@www.example.com:8443/dir/file.txt?a=1&b=2#top"), S_OK);
  EXPECT_EQ(url.scheme(), "https");
  EXPECT_EQ(url.user(), "ann");
  EXPECT_EQ(url.password(), "s3cret");
  EXPECT_EQ(url.host(), "www.example.com");
  EXPECT_EQ(url.port(), 8443);
  EXPECT_EQ(url.path(), "/dir/file.txt");
  EXPECT_EQ(url.extra(), "?a=1&b=2#top");
}

TEST(UrlComponents, ShapesWithoutSomeParts) {
  const struct {
    const char* text;
    const char* scheme;
    const char* host;
    const char* user;
    int port;
    const char* path;
    const char* extra;
  } cases[] = {
      {"http://h", "http", "h", "", 0, "", ""},
      {"file:///C:/work", "file", "", "", 0, "/C:/work", ""},
      {"mailto:someone@example.com", "mailto", "", "", 0, "someone@example.com", ""},
      {"http://[::1]:80/x", "http", "[::1]", "", 80, "/x", ""},
      {"http://u@h:/p#f", "http", "h", "u", 0, "/p", "#f"},
      {"HTTP://H/P?Q", "HTTP", "H", "", 0, "/P", "?Q"},
  };
  for (const auto& c : cases) {
    UrlComponents url;
    ASSERT_EQ(url.crack(c.text), S_OK) << c.text;
    EXPECT_EQ(url.scheme(), c.scheme) << c.text;
    EXPECT_EQ(url.host(), c.host) << c.text;
    EXPECT_EQ(url.user(), c.user) << c.text;
    EXPECT_EQ(url.port(), c.port) << c.text;
    EXPECT_EQ(url.path(), c.path) << c.text;
    EXPECT_EQ(url.extra(), c.extra) << c.text;
  }
}

TEST(UrlComponents, Failures) {
  const std::string long_host = "http://" + std::string(256, 'h') + "/";
  const std::string fitting_host = "http://" + std::string(255, 'h') + "/";
  const std::string long_path = "http://h/" + std::string(2047, 'p');
  const std::string long_scheme = std::string(32, 's') + "://h/";
  const std::string long_user = "http://" + std::string(128, 'u') + "@h/";
  const std::string long_extra = "http://h/?" + std::string(2047, 'q');
  const struct {
    std::string text;
    HRESULT status;
  } cases[] = {
      {"C:\\work", UrlComponents::UNRECOGNIZED_SCHEME},
      {"relative/path", UrlComponents::UNRECOGNIZED_SCHEME},
      {"1http://h", UrlComponents::UNRECOGNIZED_SCHEME},
      {"", UrlComponents::UNRECOGNIZED_SCHEME},
      {"http://h/a\r\nHost: evil", UrlComponents::INVALID_URL},
      {"http://h:99999/", UrlComponents::INVALID_URL},
      {"http://h:8x/", UrlComponents::INVALID_URL},
      {"http://[::1/", UrlComponents::INVALID_URL},
      {long_host, UrlComponents::PART_TOO_LONG},
      {fitting_host, S_OK},
      {long_path, UrlComponents::PART_TOO_LONG},
      {long_scheme, UrlComponents::PART_TOO_LONG},
      {long_user, UrlComponents::PART_TOO_LONG},
      {long_extra, UrlComponents::PART_TOO_LONG},
  };
  for (const auto& c : cases) {
    UrlComponents url;
    EXPECT_EQ(url.crack(c.text.c_str()), c.status) << c.text;
    EXPECT_EQ(url.status(), c.status) << c.text;
    if (FAILED(c.status)) {
      EXPECT_EQ(url.scheme(), "") << c.text;
    }
  }
}

// The normal examples of RFC 3986, section 5.4.1, and some of its abnormal ones.
TEST(UrlComponents, CombineResolvesReferences) {
  UrlComponents base;
  ASSERT_EQ(base.crack("http://a/b/c/d;p?q"), S_OK);
  const struct {
    const char* reference;
    const char* expected;
  } cases[] = {
      {"gg:h", "gg:h"},  // (a one-letter scheme would be a drive here)
      {"g", "http://a/b/c/g"},
      {"./g", "http://a/b/c/g"},
      {"g/", "http://a/b/c/g/"},
      {"/g", "http://a/g"},
      {"//g", "http://g"},
      {"?y", "http://a/b/c/d;p?y"},
      {"g?y", "http://a/b/c/g?y"},
      {"#s", "http://a/b/c/d;p?q#s"},
      {"g#s", "http://a/b/c/g#s"},
      {";x", "http://a/b/c/;x"},
      {"", "http://a/b/c/d;p?q"},
      {".", "http://a/b/c/"},
      {"./", "http://a/b/c/"},
      {"..", "http://a/b/"},
      {"../g", "http://a/b/g"},
      {"../..", "http://a/"},
      {"../../g", "http://a/g"},
      {"../../../g", "http://a/g"},
      {"/./g", "http://a/g"},
      {"/../g", "http://a/g"},
      {"g.", "http://a/b/c/g."},
      {"..g", "http://a/b/c/..g"},
      {"./g/.", "http://a/b/c/g/"},
      {"g/./h", "http://a/b/c/g/h"},
      {"g/../h", "http://a/b/c/h"},
      {"g;x=1/../y", "http://a/b/c/y"},
      {"g?y/../x", "http://a/b/c/g?y/../x"},
      {"g#s/../x", "http://a/b/c/g#s/../x"},
      // Windows separators and unsafe bytes.
      {"..\\g h", "http://a/b/g%20h"},
      {"\xE9t\xE9", "http://a/b/c/%E9t%E9"},
  };
  for (const auto& c : cases) {
    std::string out;
    ASSERT_TRUE(base.combine(c.reference, false, out)) << c.reference;
    EXPECT_EQ(out, c.expected) << c.reference;
  }
}

TEST(UrlComponents, CombinedUrlMustFitItsBuffer) {
  UrlComponents base;
  ASSERT_EQ(base.crack("http://h/"), S_OK);
  std::string out = "unchanged";
  EXPECT_FALSE(base.combine(std::string(2084 - 9, 'x'), false, out));
  EXPECT_EQ(out, "unchanged");
  EXPECT_TRUE(base.combine(std::string(2083 - 9, 'x'), false, out));
  EXPECT_EQ(out.size(), 2083u);
}

}  // namespace
