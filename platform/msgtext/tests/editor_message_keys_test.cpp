#include <gtest/gtest.h>

#include "platform/message_texts.h"

// Every key the equation editor and the text regions show gives a text of its own: callers use
// the text at once and never test it.
TEST(MessageTexts, EveryKeyOfTheEditorsHasAText) {
  const char* const keys[] = {
      "NormalStyle", "IllOverlap", "TextSyntaxError", "FeatureAppName", "SpellEndDocument", "SpellEndCheck",
      "SpellCannotAdd", "SpellCannotInit", "EmptySpace", "NameTooLong", "NotTextRegion", "LongList",
      "NoCuttingOriginal", "NoEditsAllowedHere", "Cantdelete", "NoDeleteOperator", "CantPasteArray", "TxtInText",
      "CtxMenuProperties", "InsufMem", "Warning", "FeatureHelpPath", "GreekCompat", "ClbFormatRichText",
      "ClbFormatNative", "ClbFormatTessary", "ClbFormatTessaryRTF"};
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(InTable(key));
    ASSERT_NE(Msg(key), nullptr);
    EXPECT_STRNE(Msg(key), "");
  }
}
