// Every message key the worksheet library quotes in its sources is in the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "platform/message_texts.h"

namespace {

namespace fs = std::filesystem;

const std::string kLiteral = R"re("((?:[^"\\]|\\.)*)")re";

// Calls whose quoted argument is a message key.
const char* const kKeyCalls[] = {
    R"re(\bMsg\(\s*)re",
    R"re(\bInTable\(\s*)re",
    R"re(\bshow_error_message_fmt\([^,()]*,\s*)re",
    R"re(\bset_busy_status_message\(\s*)re",
    R"re(\bwith_face\(\s*)re",
    R"re(\bscan_message_layout\(\s*)re",
    R"re(\bformat_message_layout\(\s*)re",
    R"re(\bcompile_error\(gc\(\),\s*)re",
    R"re(\baError::mk\(gc(?:\(\))?,\s*)re",
    R"re(\bset_error_key\([^,()]*,\s*)re",
    R"re(\berror_text_\s*=\s*)re",
    R"re(\b[A-Z][A-Z_]*_KEY\s*=\s*)re",
};
// Lists of keys: arrays named ..._KEYS and loops over a braced list of keys.
const char* const kKeyLists[] = {
    R"re(\b[A-Za-z_]*_KEYS\b[^=;]*=\s*\{([^;]*)\};)re",
    R"re(\bkTranslationMessageKeys\[\]\s*=\s*\{([^;]*)\};)re",
    R"re(for \(const char\* key : \{([^}]*)\}\))re",
};

std::string unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    if (c == 'x') {
      size_t used = 0;
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), &used, 16));
      i += used;
    } else {
      out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
  }
  return out;
}

// Key -> the first file quoting it.
std::map<std::string, std::string> quoted_keys(const fs::path& root) {
  std::map<std::string, std::string> keys;
  std::vector<std::regex> calls, lists;
  for (const char* c : kKeyCalls) calls.emplace_back(std::string(c) + kLiteral);
  for (const char* l : kKeyLists) lists.emplace_back(l);
  const std::regex literal(kLiteral);
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path& p = entry.path();
    const std::string ext = p.extension().string();
    const std::string where = p.string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".def") ||
        where.find("/tests/") != std::string::npos || where.find("/testing/") != std::string::npos)
      continue;
    std::ifstream in(p, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    for (const std::regex& r : calls)
      for (std::sregex_iterator m(text.begin(), text.end(), r), end; m != end; ++m)
        keys.emplace(unescape((*m)[1]), where);
    for (const std::regex& r : lists)
      for (std::sregex_iterator m(text.begin(), text.end(), r), end; m != end; ++m) {
        const std::string body = (*m)[1];
        for (std::sregex_iterator k(body.begin(), body.end(), literal); k != end; ++k)
          keys.emplace(unescape((*k)[1]), where);
      }
  }
  return keys;
}

TEST(QuotedKeys, EveryKeyTheWorksheetLibraryQuotesHasAText) {
  const auto keys = quoted_keys(TS_SHEETCORE_SOURCES);
  // The walk reads the sources and finds the keys of the different kinds of callers.
  EXPECT_GT(keys.size(), 50u);
  for (const char* known : {"Error in equation", "MapleFail", "UINotesFail", "FeatureAppName", "MUNIT", "FontWarn1", "too large to display"})
    EXPECT_EQ(keys.count(known), 1u) << known;
  for (const auto& [key, file] : keys) {
    EXPECT_TRUE(InTable(key.c_str())) << "\"" << key << "\" quoted in " << file;
    EXPECT_NE(Msg(key.c_str()), nullptr);
  }
}

}  // namespace
