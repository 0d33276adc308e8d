#include <cstring>

#include "platform/windows_path.h"
#include "bitmaps/dibitmap.h"
#include "page_fixture.h"
#include "sheetcore/header_footer.h"
#include "sheetcore/page_model.h"
#include "sheetcore/rich_edit.h"

namespace {

std::unique_ptr<ts_dibitmap> picture(uint32_t w, uint32_t h) {
  auto b = std::make_unique<ts_dibitmap>();
  b->create24(w, h);
  return b;
}

TEST(LegacyFieldCodes, ConvertTheFirstOfEachCodeAndEveryLineBreak) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"|P and |P", "{n} and |P"},
      {"|F|D|T", "{f}{d}{t}"},
      {"a|Nb|Nc", "a\nb\nc"},
      {"plain", "plain"},
      {"|", "|"},
  };
  for (const auto& c : cases) EXPECT_EQ(convert_legacy_field_codes(c.in), c.out) << c.in;
}

TEST(LegacyRecord, LineBreakCodesRaiseTheLineCountAndUnsetPartsClearTheirBits) {
  tsHeaderFooter record;
  EXPECT_EQ(record.lines(), 1);
  record.set_centre("a|Nb|Nc");
  EXPECT_EQ(record.lines(), 3);
  EXPECT_EQ(record.flags() & tsHeaderFooter::CENTRE_SET, tsHeaderFooter::CENTRE_SET);
  record.set_centre(nullptr);
  EXPECT_EQ(record.centre(), nullptr);
  EXPECT_EQ(record.flags() & tsHeaderFooter::CENTRE_SET, 0u);
  EXPECT_EQ(record.lines(), 3);
}

TEST(LegacyConfiguration, WritesTenFieldsWithBlanksMarked) {
  tsHeaderFooter header(nullptr, 3), footer(nullptr, 1);
  header.set_left("page |P of two");
  footer.set_right("x");
  const std::string text = format_header_footer_config(header, footer);
  EXPECT_EQ(text, "1 1 page^|P^of^two *empty* *empty* 0 1 *empty* *empty* x");

  tsHeaderFooter h2, f2;
  ASSERT_TRUE(parse_header_footer_config(text, h2, f2));
  EXPECT_STREQ(h2.left(), "page |P of two");
  EXPECT_EQ(h2.centre(), nullptr);
  EXPECT_STREQ(f2.right(), "x");
  EXPECT_EQ(format_header_footer_config(h2, f2).substr(4), text.substr(4));
  EXPECT_FALSE(parse_header_footer_config("1 1 a b", h2, f2));
}

TEST(LegacyConfiguration, NeverWritesPastTheCallersBuffer) {
  tsHeaderFooter header(nullptr, 3), footer(nullptr, 1);
  const std::string long_part(500, 'x');
  for (int p = 0; p < 3; ++p) {
    header.set_part(p, long_part.c_str());
    footer.set_part(p, long_part.c_str());
  }
  char buffer[64];
  std::memset(buffer, '#', sizeof buffer);
  const size_t whole = format_header_footer_config(buffer, 40, header, footer);
  EXPECT_EQ(whole, format_header_footer_config(header, footer).size());
  EXPECT_EQ(std::strlen(buffer), 39u);
  for (size_t i = 40; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#');
  EXPECT_EQ(format_header_footer_config(nullptr, 0, header, footer), whole);
}

TEST_F(PageTest, ConfigurationTextConvertsIntoTheCurrentRecords) {
  tsPageModel model;
  model.record(0).text[1] = "kept";
  ASSERT_TRUE(parse_header_footer_config("1 1 |F *empty* |P 0 1 *empty* *empty* *empty*", model.header(),
                                         model.footer()));
  model.convert_legacy_codes();
  const CHeaderFooter& r0 = model.record(0);
  EXPECT_EQ(r0.text[0], "{f}");
  EXPECT_EQ(r0.text[1], "kept");
  EXPECT_EQ(r0.text[2], "{n}");
  EXPECT_EQ(r0.plain, 1);
  EXPECT_EQ(r0.full_width, 1);
  const CHeaderFooter& r1 = model.record(1);
  EXPECT_EQ(r1.plain, 1);
  EXPECT_EQ(r1.full_width, 1);
  for (const std::string& t : r1.text) EXPECT_EQ(t, "");
}

class FieldCodeTest : public PageDocTest {
 protected:
  std::string expanded(const std::string& text, PageNumbers numbers = {1, 1}) {
    RichEditControl control;
    control.replace_selection(text);
    expand_field_codes(doc.get(), control, numbers);
    return control.text();
  }
};

TEST_F(FieldCodeTest, CodesAreReplacedEverywhereAndInOrder) {
  std::tm when{};
  when.tm_year = 126;
  when.tm_mon = 11;
  when.tm_mday = 14;
  when.tm_hour = 9;
  when.tm_min = 5;
  stamp_print_time(when);
  const std::string date = print_date_text(), time = print_time_text();
  ASSERT_FALSE(date.empty());
  EXPECT_EQ(expanded("{n} of {nn}", {7, 16}), "7 of 16");
  EXPECT_EQ(expanded("{f}|{p}|{fd}|{ft}"), std::string("Untitled|Untitled|") + date + "|" + time);
  EXPECT_EQ(expanded("{d} {t} {d}"), date + " " + time + " " + date);
  EXPECT_EQ(expanded("{image}x{N}{n"), "x{N}{n");

  // The folder of an opened file as this system writes paths.
  doc->set_file_name(Locator(ts::posix_to_windows_path("/tmp/sheets/a.tsd")));
  EXPECT_EQ(expanded("{p}"), "/tmp/sheets/");
  doc->set_file_name(Locator("/tmp/sheets/noext"));
  EXPECT_EQ(expanded("[{f}]"), "[noext.]");
  doc->set_file_name(Locator("/tmp/sheets/a{n}.tsw"));
  // A code inside a replacement is found by the later codes only.
  EXPECT_EQ(expanded("{f}", {3, 4}), "a3.tsw");
}

TEST_F(FieldCodeTest, PartsWithoutPrintableTextAreEmpty) {
  CHeaderFooter record(0);
  record.plain = 1;
  record.text = {"", "{image}", "   "};
  RichEditControl control;
  record.find_empty_parts(doc.get(), control);
  EXPECT_EQ(record.empty[0], 1);
  EXPECT_EQ(record.empty[1], 0);  // not empty, but prints nothing
  EXPECT_EQ(record.empty[2], 0);
  record.text[0] = "";
  auto b = picture(10, 4);
  record.set_left_image(b.get());
  record.find_empty_parts(doc.get(), control);
  EXPECT_EQ(record.empty[0], 0);
}

TEST(RichText, PlainTextOfAStream) {
  EXPECT_EQ(rtf_plain_text(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 Page {\b 3}\par next\'e9 \{x\}})"),
            "Page 3\nnext\xe9 {x}");
  EXPECT_EQ(rtf_plain_text(R"({\rtf1{\*\generator x;}ok\'zz})"), "ok'zz");
  EXPECT_EQ(rtf_plain_text("\\"), "\\");
}

TEST(PicturePlacement, LeftCentreRightAndFullWidth) {
  CHeaderFooter record(0);
  auto b = picture(30, 10);
  for (int p = 0; p < 3; ++p) record.set_image(p, b.get());
  const shpRect area(100, 50, 399, 80);  // thirds of 100
  shpRect part, pic;
  const struct {
    int which, full;
    int part_left, part_right, pic_left;
  } cases[] = {{0, 0, 100, 199, 100}, {1, 0, 200, 299, 235}, {2, 0, 300, 399, 369}, {1, 1, 100, 399, 235},
               {2, 1, 100, 399, 369}};
  for (const auto& c : cases) {
    record.full_width = c.full;
    ASSERT_EQ(record.image_rect(c.which, area, &part, &pic), 1);
    EXPECT_EQ(part, shpRect(c.part_left, 50, c.part_right, 80)) << c.which << " " << c.full;
    EXPECT_EQ(pic.left(), c.pic_left) << c.which << " " << c.full;
    EXPECT_EQ(pic.top(), 50);
  }
  CHeaderFooter none(1);
  EXPECT_EQ(none.image_rect(0, area, &part, &pic), 0);
}

TEST_F(PageTest, RecordsStoreTheirPicturesFromSchemaOne) {
  CHeaderFooter record(1);
  record.plain = 1;
  record.full_width = 1;
  record.text = {"left", "", "right {n}"};
  auto b = picture(12, 7);
  record.set_centre_image(b.get());
  for (uint16_t generation : {uint16_t{30800}, uint16_t{30900}}) {
    auto back = read_archive<CHeaderFooter>(archive_of(record, generation));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, 1);
    EXPECT_EQ(back->plain, 1);
    EXPECT_EQ(back->text, record.text);
    ASSERT_NE(back->picture(1), nullptr);
    EXPECT_EQ(back->picture(1)->Width(), 12u);
    EXPECT_EQ(back->picture(0), nullptr);
    EXPECT_EQ(back->full_width, generation >= 30900 ? 1 : 0);
  }
}

TEST(LegacyRecord, StoredFormReadsBack) {
  tsHeaderFooter record(nullptr, 3);
  record.set_left("a|Nb");
  record.set_right("c d");
  auto back = read_archive<tsHeaderFooter>(archive_of(record, 31005));
  ASSERT_TRUE(back);
  EXPECT_STREQ(back->left(), "a|Nb");
  EXPECT_EQ(back->centre(), nullptr);
  EXPECT_STREQ(back->right(), "c d");
  EXPECT_EQ(back->flags(), record.flags());
  EXPECT_EQ(back->lines(), 2);
}

}  // namespace

namespace {

void command(docDocument& doc, const std::string& line) {
  std::vector<char> text(line.begin(), line.end());
  text.push_back('\0');
  doc.process_command_from_file(text.data(), nullptr);
}

TEST_F(PageDocTest, ConfigurationLinesReachThePageModel) {
  tsPageModel& model = *doc->page_model();
  command(*doc, "PRINT_SETUP 0.5 -1 1.25 -3 1 1");
  EXPECT_FLOAT_EQ(model.left_margin(), 0.5f);
  EXPECT_FLOAT_EQ(model.right_margin(), 1.0f);  // a negative one is left as it is
  EXPECT_FLOAT_EQ(model.top_margin(), 1.25f);
  EXPECT_EQ(model.first_column_only(), 1);
  EXPECT_EQ(model.landscape(), 1);
  command(*doc, "PRINT_SETUP 1 1 1 1 0");
  EXPECT_EQ(model.landscape(), 1);  // five numbers leave the orientation

  command(*doc, "HEADER_FOOTER 1 1 |F^|P *empty* |T 0 0 *empty* a|Nb *empty*");
  EXPECT_STREQ(model.header().left(), "|F |P");
  EXPECT_EQ(model.record(0).text[0], "{f} {n}");
  EXPECT_EQ(model.record(0).text[2], "{t}");
  EXPECT_FALSE(model.footer().enabled());
  EXPECT_EQ(model.record(1).text[1], "");
}

}  // namespace
