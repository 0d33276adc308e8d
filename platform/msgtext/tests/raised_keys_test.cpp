// Every message key the engine, the front end, the packs and the tools can raise has a text in
// the table, except keys written as words ("must be real"), which are their own text.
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

std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void add_matches(std::map<std::string, std::string>& keys, const std::string& text, const std::regex& r,
                 const std::string& where) {
  for (std::sregex_iterator m(text.begin(), text.end(), r), end; m != end; ++m) keys.emplace((*m)[1], where);
}

// Key -> where it was found: the rows of the key tables and the literal keys handed to the
// error makers in the sources below the worksheet library.
std::map<std::string, std::string> raised_keys(const fs::path& root) {
  std::map<std::string, std::string> keys;
  const std::regex row(R"re(^X\(\w+,\s*"([^"]+)"\))re", std::regex::multiline);
  for (const char* table : {"values/include/values/message_keys.def", "packs/graphics/src/messages.def"})
    add_matches(keys, file_text(root / table), row, table);
  const std::regex literal(
      R"re(\b(?:error|raise|fail|mkError|make_error|error_value|file_error|PPError|throw_key|set_error)\s*\([^;"()]*?"([^"\\]+)")re");
  for (const char* top : {"engine", "packs", "values", "services", "numlib", "symbolic", "components", "controls",
                          "dataflow", "tools/tsrycalc", "tools/tsrysheet"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string where = entry.path().string();
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || where.find("/tests/") != std::string::npos ||
          (ext != ".cpp" && ext != ".h" && ext != ".def" && ext != ".inc"))
        continue;
      add_matches(keys, file_text(entry.path()), literal, where);
    }
  }
  return keys;
}

bool written_as_words(const std::string& key) { return key.find(' ') != std::string::npos; }

TEST(RaisedKeys, EveryKeyTheCodeRaisesHasAText) {
  const auto keys = raised_keys(TS_SOURCE_ROOT);
  // The walk finds the table rows and the literal keys of the different makers.
  EXPECT_GT(keys.size(), 300u);
  for (const char* known : {"NotInSolve", "OnlyInSolve", "slvObjUnbounded", "singularity", "IllegalLValue",
                            "FILE_OPEN_ERROR", "must be real"})
    EXPECT_EQ(keys.count(known), 1u) << known;
  for (const auto& [key, where] : keys) {
    if (written_as_words(key)) continue;
    EXPECT_TRUE(InTable(key.c_str())) << "\"" << key << "\" from " << where << " has no text";
  }
}

TEST(RaisedKeys, TextsOfEngineKeysAreSentences) {
  for (const char* key : {"NotInSolve", "OnlyInSolve", "slvObjUnbounded", "singularity", "ODETooManyEQ"}) {
    const std::string text = Msg(key);
    EXPECT_NE(text, key);
    EXPECT_EQ(text.back(), '.') << key;
    EXPECT_NE(text.find(' '), std::string::npos) << key;
  }
}

}  // namespace
