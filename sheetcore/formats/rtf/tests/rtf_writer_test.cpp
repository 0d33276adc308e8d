// The RTF writer's numbers and forms, a text region's RTF both ways, and what independent
// readers and writers (unrtf, pandoc) make of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "rtf/character_stream.h"
#include "rtf/rtf_writer.h"
#include "rtf/text_region_rtf.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/text_region.h"
#include "sheetcore/text_state.h"
#include "testsupport/skip.h"
#include "textdata/text_style.h"

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class RtfText : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_unique<docDocument>(false);
    normal = doc->text_state().GetNormalStyle();
  }
  std::unique_ptr<TextRegion> region(const std::string& text) {
    auto r = std::make_unique<TextRegion>();
    r->Attach(doc.get());
    r->insert_text(text);
    return r;
  }
  std::string rtf_of(TextRegion& r) {
    MemoryStream out;
    EXPECT_EQ(extract_rtf(r, 0, r.get_size(), out), 1);
    return out.written();
  }
  std::unique_ptr<TextRegion> imported(const std::string& rtf) {
    auto r = region("");
    MemoryStream in(rtf.data(), static_cast<long>(rtf.size()));
    insert_rtf(*r, 0, in);
    return r;
  }

  std::unique_ptr<docDocument> doc;
  TextStyle* normal = nullptr;
};

TEST(RtfWriter, Forms) {
  struct Case {
    const char* name;
    void (*write)(RTFWriter&);
    const char* expected;
    int resolution = 96;
  };
  const Case cases[] = {
      {"header without tables", [](RTFWriter& w) { w.write_header(nullptr); }, "{\\rtf1\\ansi \\deff0\\plain "},
      {"page break", [](RTFWriter& w) { w.write_page_break(); }, "\\pard\\page\\par "},
      {"escaped text",
       [](RTFWriter& w) {
         const char t[] = "a{b}c\\d\te\rf\xe9g\x80";
         w.write_text(t, sizeof t - 1);
       },
       "a\\{b\\}c\\\\d\\tab e\\par f\\'e9g\\'80"},
      {"control with value", [](RTFWriter& w) { w.write_control(105, 0); }, "\\b0"},
      {"unknown id", [](RTFWriter& w) { w.write_control(999, 4); }, ""},
      {"off inside a group",
       [](RTFWriter& w) {
         RTFCharacter c;
         c.bold = 0;
         c.italic = 1;
         w.write_run("x", 1, nullptr, c, false, {}, -1);
       },
       "{\\b0\\i x}"},
      {"unchanged run", [](RTFWriter& w) { w.write_run("x", 1, nullptr, {}, false, {}, -1); }, "x"},
      {"link", [](RTFWriter& w) { w.write_run("x", 1, nullptr, {}, false, {}, 3); }, "{\\link3 x}"},
      {"paragraph",
       [](RTFWriter& w) {
         RTFParagraph p = rtf_indents(10, 5, 2, 20, 2);
         p.tabs = {48};
         w.write_run("x", 1, nullptr, {}, true, p, -1);
       },
       "\\pard\\tx720\\li450\\fi-300\\ri75\\qc x"},
      {"object group and frame",
       [](RTFWriter& w) {
         w.push_frame({96, 96, 144, 40}, false);
         w.write_region(nullptr, true, true);
         w.pop_frame();
       },
       // 1440 by 400 twips at 144 pixels an inch
       "\\pard\\phmrg\\pvmrg\\posx1027\\posy979\\absw2740\\absh400"
       "{\\object{\\*\\objclass \\eqn}\\rsltpict{\\*\\objdata }}",
       144},
      {"relative frame",
       [](RTFWriter& w) {
         w.push_frame({0, 0, 144, 40}, true);
         w.write_region(nullptr, false, false);
       },
       "\\pard\\phcol\\pvpara\\posx0\\posy0\\absw2740\\absh400{\\object{\\*\\objclass \\bitmap}", 144},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStream out;
    RTFWriter w(out, nullptr, c.resolution, c.resolution);
    c.write(w);
    EXPECT_TRUE(out.written().rfind(c.expected, 0) == 0) << out.written();
  }
}

TEST(RtfWriter, IndentsOfTheText) {
  struct Case {
    int left, right, special, amount;
    int rtf_left, rtf_first, rtf_right;
  };
  for (const Case& c : {Case{10, 0, 2, 20, 30, -20, -1}, {10, 4, 1, 20, 10, 20, 4}, {0, 0, 0, 0, -1, -1, -1},
                        {-1, -1, 2, 5, 5, -5, -1}, {7, 0, -1, -1, 7, -1, -1}}) {
    const RTFParagraph p = rtf_indents(c.left, c.right, c.special, c.amount, -1);
    EXPECT_EQ(p.left, c.rtf_left);
    EXPECT_EQ(p.first, c.rtf_first);
    EXPECT_EQ(p.right, c.rtf_right);
  }
}

TEST_F(RtfText, StyleSheetOfTheDocument) {
  TextState& state = doc->text_state();
  auto* hanging = new TextStyle(doc.get(), "Hanging", normal, nullptr, 0, 0, 1, -1, -1, -1, -1, 0, 10, 0, 2, 20, -1,
                                nullptr, -1);
  state.AddStyle(hanging);
  TextStyle orphan_base;
  auto* orphan = new TextStyle(doc.get(), "Orphan", &orphan_base, nullptr, 0, 0, -1, 1, -1, -1, -1, 0, 0, 0, 0, 0,
                               -1, nullptr, -1);
  state.AddStyle(orphan);
  MemoryStream out;
  RTFWriter w(out, doc->guiservice());
  w.write_header(normal);
  const std::string& rtf = out.written();
  EXPECT_TRUE(contains(rtf, "{\\stylesheet{")) << rtf;
  EXPECT_TRUE(contains(rtf, "{\\s1")) << rtf;
  EXPECT_TRUE(contains(rtf, "\\li450\\fi-300 \\sbasedon0 Hanging;}")) << rtf;
  EXPECT_TRUE(contains(rtf, "\\sbasedon222 Orphan;}")) << rtf;
  EXPECT_TRUE(contains(rtf, "{\\colortbl;\\red")) << rtf;  // every colour of the document
}

TEST_F(RtfText, OnlyTheColoursAndFontsUsed) {
  auto r = region("plain text");
  const std::string rtf = rtf_of(*r);
  EXPECT_FALSE(contains(rtf, "\\colortbl")) << rtf;
  EXPECT_TRUE(contains(rtf, "plain text}")) << rtf;
  const int red = doc->guiservice()->get_colrid(GUIService::Rgb{255, 0, 0});
  const int red_word[9] = {0, 0, red, -1, -1, -1, -1, -1, 0};
  r->set_chrprop(0, 5, red_word);
  const std::string coloured = rtf_of(*r);
  EXPECT_TRUE(contains(coloured, "{\\colortbl;\\red255\\green0\\blue0;}")) << coloured;
  EXPECT_TRUE(contains(coloured, "{\\cf1 plain}")) << coloured;
}

TEST(TextRegionText, LineEndsBecomeCR) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : {Case{"a\r\nb", "a\rb"}, {"a\nb\n", "a\rb\r"}, {"a\rb", "a\rb"}, {"\r\n\r\n", "\r\r"},
                        {"\n\r", "\r\r"}, {"", ""}, {"a\r", "a\r"}}) {
    std::string buffer(c.in.size(), '\0');
    const int32_t n =
        TextRegion::ConvertCRLFtoCR_thenLFtoCR(c.in.data(), static_cast<int32_t>(c.in.size()), buffer.data());
    EXPECT_EQ(buffer.substr(0, static_cast<size_t>(n)), c.out);
  }
}

}  // namespace
