// The plot format commands reach the window's format sheet with the graph kind and whether it
// formats the defaults; they need a worksheet. Save Configuration writes the worksheet's
// default graph formats into a configuration file that a new worksheet reads back.
#include <QTemporaryDir>

#include "command_fixture.h"
#include "docfile/document_body.h"
#include "graphformat/configuration_file.h"
#include "graphs/graph_defaults.h"
#include "locators/locator_files.h"
#include "records/record_file.h"

namespace desk::testing {
namespace {

class GraphFormatTarget : public FakeTarget {
 public:
  bool format_graph(CTessaryDoc&, bool polar, bool defaults) override {
    asked.push_back({polar, defaults});
    return true;
  }
  std::vector<std::pair<bool, bool>> asked;
};

using GraphFormatCommands = CommandFixture;

TEST_F(GraphFormatCommands, EachCommandAsksForItsSheet) {
  GraphFormatTarget formats;
  const struct {
    const char* name;
    bool polar;
    bool defaults;
  } cases[] = {{"IDM_XYGRAPH_FORMAT", false, false},
               {"IDM_POLARGRAPH_FORMAT", true, false},
               {"IDM_GLOBALRECTGRAPHFMT", false, true},
               {"IDM_GLOBALPOLARFMT", true, true}};
  for (const auto& c : cases) {
    const CommandInfo* info = find_command(c.name);
    ASSERT_NE(info, nullptr) << c.name;
    CommandContext context{&doc, &view, &formats};
    formats.asked.clear();
    EXPECT_TRUE(command_state(info->id, context).enabled) << c.name;
    EXPECT_TRUE(run_command(info->id, context)) << c.name;
    ASSERT_EQ(formats.asked.size(), 1u) << c.name;
    EXPECT_EQ(formats.asked[0], std::make_pair(c.polar, c.defaults)) << c.name;
    CommandContext none = without_document();
    EXPECT_FALSE(command_state(info->id, none).enabled) << c.name;
  }
}

// Answers the configuration file box with a path, and puts the window's box back after.
class ChosenConfigurationFile {
 public:
  explicit ChosenConfigurationFile(std::string path) {
    set_configuration_file_chooser([this, path](const std::string& proposed) {
      this->proposed = proposed;
      return path;
    });
  }
  ~ChosenConfigurationFile() { set_configuration_file_chooser(nullptr); }
  std::string proposed;
};

TEST_F(GraphFormatCommands, SaveConfigurationWritesTheDefaultGraphFormats) {
  const CommandInfo* info = find_command("ID_FILE_SAVE_CONFIGURATION");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->id, 15061);
  CommandContext none = without_document();
  EXPECT_FALSE(enabled(info->id, none));
  CommandContext context = with_document();
  ASSERT_TRUE(enabled(info->id, context));
  DocGraphDefaults& defaults = body_fields_of(core()).graph_defaults;
  defaults.get(0)->axes_style = 2;
  defaults.get(0)->equal_scales = 1;
  defaults.get(1)->hide_legend = 0;
  defaults.get(1)->set_title("Radiation");

  QTemporaryDir folder;
  const std::string path = folder.filePath("settings.tsc").toStdString();
  {
    ChosenConfigurationFile chosen(path);
    ASSERT_TRUE(run_command(info->id, context));
    EXPECT_NE(chosen.proposed.find("tsry.tsc"), std::string::npos) << chosen.proposed;
  }
  EXPECT_TRUE(host.boxes.empty());
  CTessaryDoc reader{true, false};
  TSRY_FILE* file = open_record_file_for_read(path.c_str());
  ASSERT_NE(file, nullptr);
  reader.core()->ConfigureFile(file, 0);
  close_and_free_record_file(file);
  const DocGraphDefaults& read = body_fields_of(*reader.core()).graph_defaults;
  ASSERT_NE(read.stored(0), nullptr);
  ASSERT_NE(read.stored(1), nullptr);
  EXPECT_EQ(read.stored(0)->axes_style, 2);
  EXPECT_EQ(read.stored(0)->equal_scales, 1);
  EXPECT_EQ(read.stored(1)->hide_legend, 0);
  EXPECT_STREQ(read.stored(1)->title, "Radiation");
  EXPECT_TRUE(host.boxes.empty()) << host.boxes.front();
}

TEST_F(GraphFormatCommands, SaveConfigurationCancelledOrRefused) {
  const int id = find_command("ID_FILE_SAVE_CONFIGURATION")->id;
  CommandContext context = with_document();
  {
    ChosenConfigurationFile cancelled("");
    EXPECT_FALSE(run_command(id, context));
  }
  EXPECT_TRUE(host.boxes.empty());
  // A folder that does not exist: the failure is told, nothing is written.
  QTemporaryDir folder;
  const std::string path = folder.filePath("missing/settings.tsc").toStdString();
  {
    ChosenConfigurationFile refused(path);
    EXPECT_FALSE(run_command(id, context));
  }
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].find(path), std::string::npos) << host.boxes[0];
  EXPECT_EQ(open_record_file_for_read(path.c_str()), nullptr);
}

}  // namespace
}  // namespace desk::testing
