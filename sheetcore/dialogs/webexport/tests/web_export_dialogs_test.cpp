#include <gtest/gtest.h>

#include <map>
#include <string>

#include "htmlwriter/html_export_options.h"
#include "sheetdialogs/web_export_dialogs.h"

namespace {

struct Profile {
  std::map<std::string, std::string> values;
  webdlg::ProfileRead reader() {
    return [this](const std::string& name, const std::string& fallback) {
      const auto it = values.find(name);
      return it == values.end() ? fallback : it->second;
    };
  }
  webdlg::ProfileWrite writer() {
    return [this](const std::string& name, const std::string& value) {
      values[name] = value;
      return true;
    };
  }
};

TEST(HtmlLayoutOptions, DefaultsWithoutStoredValuesAndARoundTrip) {
  Profile profile;
  webdlg::HtmlLayoutOptions o = webdlg::HtmlLayoutOptions::load(profile.reader());
  EXPECT_EQ(o.border, 0);
  EXPECT_EQ(o.cell_spacing, 2);
  EXPECT_EQ(o.pixel_tolerance, 4);
  EXPECT_EQ(o.width, 0);
  EXPECT_EQ(o.margin_bottom, "1em");
  EXPECT_EQ(o.margin_top, "0.5em");
  EXPECT_EQ(o.filler, "");
  EXPECT_FALSE(o.multiple_tables);
  o.border = 3;
  o.align = "center";
  o.multiple_tables = true;
  ASSERT_TRUE(o.store(profile.writer()));
  EXPECT_EQ(profile.values.size(), 10u);
  const webdlg::HtmlLayoutOptions again = webdlg::HtmlLayoutOptions::load(profile.reader());
  EXPECT_EQ(again.border, 3);
  EXPECT_EQ(again.align, "center");
  EXPECT_TRUE(again.multiple_tables);
  profile.values["HTMLBorder"] = "thick";
  EXPECT_EQ(webdlg::HtmlLayoutOptions::load(profile.reader()).border, 0) << "unreadable: the default";
}

TEST(WebPageChoices, QualityRangeAndTheNoTemplateChoice) {
  Profile profile;
  profile.values["SaveAsWebTemplate"] = "/t/page.htm";
  htmlExportOptions settings;
  settings.image_format = 0;
  settings.no_template = false;
  settings.template_name = "/t/page.htm";
  webdlg::WebPageChoices c(settings, profile.reader());
  EXPECT_TRUE(c.quality_enabled());
  EXPECT_EQ(c.template_path, "/t/page.htm");
  for (const int q : {5, 150}) {
    c.quality = q;
    EXPECT_FALSE(c.validate().empty()) << q;
    EXPECT_FALSE(c.store(settings));
  }
  c.quality = 10;
  c.no_template = true;
  ASSERT_TRUE(c.store(settings));
  EXPECT_EQ(settings.template_name, "") << "no template empties the path even with one typed";
  EXPECT_EQ(settings.image_quality, "10");
  c.lossless_images = true;
  c.quality = 5;
  EXPECT_TRUE(c.validate().empty()) << "quality does not count for lossless images";
}

TEST(WebPageChoices, EveryChoiceReachesTheSettingsOfTheSave) {
  Profile profile;
  htmlExportOptions settings;
  webdlg::WebPageChoices c(settings, profile.reader());
  EXPECT_FALSE(c.open_after_saving);
  c.mathml = true;
  c.renderer = 0;
  c.lossless_images = false;
  c.quality = 90;
  c.no_template = false;
  c.template_path = "/t/page.htm";
  c.title = "Beam";
  c.open_after_saving = true;
  ASSERT_TRUE(c.store(settings));
  EXPECT_EQ(settings.mathml_output, 1);
  EXPECT_EQ(settings.mathml_renderer, 0);
  EXPECT_EQ(settings.image_format, 0);
  EXPECT_EQ(settings.image_quality, "90");
  EXPECT_FALSE(settings.no_template);
  EXPECT_EQ(settings.template_name, "/t/page.htm");
  EXPECT_EQ(settings.title, "Beam");
  EXPECT_TRUE(settings.after_save) << "the page is to open after saving";
}

}  // namespace
