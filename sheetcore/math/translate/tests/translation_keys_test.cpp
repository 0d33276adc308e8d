#include "sheetmath/translation_keys.h"
#include "platform/message_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

TEST(TranslationKeys, EveryKeyHasATextOfOurs) {
  for (const char* key : kTranslationMessageKeys) {
    EXPECT_TRUE(InTable(key)) << key;
    EXPECT_STRNE(Msg(key), key) << key;
  }
}

TEST(TranslationKeys, TheListHoldsEveryKeyTheTranslatorsWrite) {
  // Every quoted key of an error the sources make is in the list.
  for (const char* file : {"tree_to_cell.cpp", "request_forms.cpp", "answer_forms.cpp", "translator_support.cpp"}) {
    std::ifstream in(std::string(TS_TRANSLATE_SRC) + "/" + file);
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (const char* marker : {"compile_error(gc(), \"", "aError::mk(gc(), \"", "aError::mk(gc, \""}) {
      for (size_t at = s.find(marker); at != std::string::npos; at = s.find(marker, at + 1)) {
        const size_t begin = at + std::strlen(marker);
        const std::string key = s.substr(begin, s.find('"', begin) - begin);
        bool listed = false;
        for (const char* k : kTranslationMessageKeys) listed = listed || key == k;
        EXPECT_TRUE(listed) << file << ": " << key;
      }
    }
  }
}
