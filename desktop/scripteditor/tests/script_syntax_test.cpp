// Tokens and case fixes of script languages, the lines an edit rescans, and the editor's
// settings and text helpers.
#include <gtest/gtest.h>

#include "desktop/script_edit_tracking.h"
#include "desktop/script_editor_settings.h"
#include "desktop/script_syntax.h"
#include "platform/registry.h"
#include "testsupport/scoped_home.h"

namespace {

using desk::ScriptSyntax;
using desk::ScriptTokenKind;

desk::ScriptKeyChars basic_language(bool case_sensitive) {
  desk::ScriptKeyChars k;
  k.case_sensitive = case_sensitive;
  k.fix_case = !case_sensitive;
  k.quotes = "\"";
  k.comment1 = '\'';
  k.keywords = " Dim If Then ";
  k.constants = " True False Nothing ";
  return k;
}

std::string kinds_of(const desk::ScriptScan& scan, std::string_view text) {
  std::string out;
  for (const desk::ScriptToken& t : scan.tokens) {
    static const char* names[] = {"comment", "number", "string", "keyword", "constant"};
    out += std::string(names[static_cast<int>(t.kind)]) + ":" + std::string(text.substr(t.start, t.length)) + " ";
  }
  return out;
}

TEST(ScriptSyntax, TokensOfEachKind) {
  ScriptSyntax s;
  s.apply(basic_language(false));
  struct Case {
    const char* text;
    const char* tokens;
  } cases[] = {
      {"Dim x", "keyword:Dim "},
      {"x = 12.5e-3 + &H1F + &O17", "number:12.5e-3 number:&H1F number:&O17 "},
      {"x = &Hz1", ""},
      {"x = &O9", ""},
      {"s = \"open\r\nIf", "string:\"open keyword:If "},
      {"s = \"a 'b\" ' note True", "string:\"a 'b\" comment:' note True "},
      {"If True Then x = Nothing", "keyword:If constant:True keyword:Then constant:Nothing "},
      {"Dimension Iffy _If", ""},
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    EXPECT_EQ(kinds_of(s.scan(text, 0, text.size()), text), c.tokens) << c.text;
  }
}

TEST(ScriptSyntax, CaseIsFixedOnlyWhereTheLanguageAsks) {
  const std::string text = "dim x\r\nif TRUE then";
  ScriptSyntax fixing;
  fixing.apply(basic_language(false));
  const desk::ScriptScan scan = fixing.scan(text, 0, text.size());
  ASSERT_EQ(scan.fixes.size(), 4u);
  EXPECT_EQ(scan.fixes[0].start, 0u);
  EXPECT_EQ(scan.fixes[0].text, "Dim");
  EXPECT_EQ(scan.fixes[1].text, "If");
  EXPECT_EQ(scan.fixes[2].text, "True");
  EXPECT_EQ(scan.fixes[3].text, "Then");

  ScriptSyntax sensitive;
  sensitive.apply(basic_language(true));
  const desk::ScriptScan none = sensitive.scan(text, 0, text.size());
  EXPECT_TRUE(none.fixes.empty());
  EXPECT_TRUE(none.tokens.empty());

  desk::ScriptKeyChars no_fix = basic_language(false);
  no_fix.fix_case = false;
  ScriptSyntax coloured;
  coloured.apply(no_fix);
  EXPECT_TRUE(coloured.scan(text, 0, text.size()).fixes.empty());
  EXPECT_EQ(coloured.scan(text, 0, text.size()).tokens.size(), 4u);
}

TEST(ScriptSyntax, TheLastWordOfAListNeedsItsSpace) {
  ScriptSyntax s;
  s.setKeywords(" Dim If");
  const std::string text = "Dim If";
  EXPECT_EQ(kinds_of(s.scan(text, 0, text.size()), text), "keyword:Dim ");
  s.setKeywords(" ");
  EXPECT_EQ(kinds_of(s.scan(text, 0, text.size()), text), "keyword:Dim keyword:If ");
  s.clearKeywords();
  EXPECT_EQ(kinds_of(s.scan(text, 0, text.size()), text), "");
}

TEST(ScriptSyntax, CommentCharacterPairs) {
  ScriptSyntax s;
  s.setCommentChars('/', '/');
  const std::string text = "a / b // rest\nnext";
  EXPECT_EQ(kinds_of(s.scan(text, 0, text.size()), text), "comment:// rest ");
  // A comment word, when one is set, makes the line a comment.
  ScriptSyntax word;
  desk::ScriptKeyChars k = basic_language(false);
  k.keywords += "Rem ";
  word.apply(k);
  word.setCommentWord("Rem");
  const std::string remark = "rem Dim this\nDim";
  EXPECT_EQ(kinds_of(word.scan(remark, 0, remark.size()), remark), "comment:rem Dim this keyword:Dim ");
}

TEST(ScriptSyntax, LineRanges) {
  const std::string text = "ab\r\ncd\nef";
  using R = std::pair<size_t, size_t>;
  EXPECT_EQ(ScriptSyntax::line_range(text, 0, 0), (R{0, 2}));
  EXPECT_EQ(ScriptSyntax::line_range(text, 5, 5), (R{4, 6}));
  EXPECT_EQ(ScriptSyntax::line_range(text, 1, 8), (R{0, 9}));
  EXPECT_EQ(ScriptSyntax::line_range(text, 50, 60), (R{7, 9}));
}

TEST(ScriptEditTracking, EditsRescanTheLinesTheyTouched) {
  using desk::ScriptEditCause;
  desk::ScriptEditTracker t;
  t.before_edit(ScriptEditCause::Character, 10, 10);
  auto r = t.after_edit(11, 11);
  EXPECT_FALSE(r.all);
  EXPECT_EQ(r.ranges, (std::vector<std::pair<size_t, size_t>>{{10, 11}}));
  t.before_edit(ScriptEditCause::KeyDelete, 4, 5);
  EXPECT_EQ(t.after_edit(4, 4).ranges, (std::vector<std::pair<size_t, size_t>>{{4, 4}}));
  // Paste right after a cut: the pasted lines and the line where the cut was.
  t.before_edit(ScriptEditCause::Cut, 2, 6);
  t.after_edit(2, 2);
  t.before_edit(ScriptEditCause::Cut, 2, 6);
  t.before_edit(ScriptEditCause::Paste, 20, 20);
  EXPECT_EQ(t.kind(), desk::ScriptEdit::PasteAfterCut);
  EXPECT_EQ(t.after_edit(20, 24).ranges, (std::vector<std::pair<size_t, size_t>>{{20, 24}, {2, 2}}));
  t.before_edit(ScriptEditCause::Other, 0, 0);
  EXPECT_TRUE(t.after_edit(0, 0).all);
  EXPECT_EQ(t.kind(), desk::ScriptEdit::None);
}

TEST(ScriptEditorText, ImportedLineEndsBecomePairs) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"a\nb\n", "a\r\nb\r\n"},
      {"\nfirst", "\nfirst"},
      {"a\r\nb", "a\r\nb"},
      {"a\rb\r", "a\r\nb\r\n"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(desk::script_import_line_ends(c.in), c.out) << c.in;
}

TEST(ScriptEditorText, LinesAndWindowSizes) {
  const std::string text = "one\ntwo\nthree";
  EXPECT_EQ(desk::script_line_start(text, 1), 0u);
  EXPECT_EQ(desk::script_line_start(text, 2), 4u);
  EXPECT_EQ(desk::script_line_start(text, 99), 8u);
  EXPECT_EQ(desk::script_line_of(text, 9), 3);
  using S = std::pair<int, int>;
  EXPECT_EQ(desk::script_editor_size("800,500"), (S{800, 500}));
  for (const char* bad : {"", "800", "800;500", "a,b", "0,400", "800,500,1"})
    EXPECT_EQ(desk::script_editor_size(bad), (S{600, 400})) << bad;
}

TEST(ScriptEditorSettings, OnlyChangedValuesAreWritten) {
  ts::testing::ScopedHome home;
  desk::ScriptEditorSettings s;
  s.load();
  EXPECT_EQ(s.tab_stops, 32);
  EXPECT_EQ(s.screen.height, 0);
  s.save();  // nothing changed: nothing written
  HKEY key = nullptr;
  EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, desk::kScriptEditorSettingsKey, 0, KEY_READ, &key), ERROR_SUCCESS);

  s.screen = {-12, 700, 1, 0, 0, 49, std::string(40, 'F')};
  s.save();
  desk::ScriptEditorSettings again;
  again.load();
  EXPECT_EQ(again.screen.height, -12);
  EXPECT_EQ(again.screen.weight, 700);
  EXPECT_EQ(again.screen.italic, 1);
  EXPECT_EQ(again.screen.face_name, std::string(31, 'F'));
  EXPECT_EQ(again.print.height, 0);
  EXPECT_EQ(again.tab_stops, 32);
  // A stored height without a face name reads the default face.
  ts::testing::ScopedHome other;
  desk::ScriptEditorSettings partial;
  partial.print.height = 10;
  partial.save();
  desk::ScriptEditorSettings read;
  read.load();
  EXPECT_EQ(read.print.face_name, "System");
}

}  // namespace
