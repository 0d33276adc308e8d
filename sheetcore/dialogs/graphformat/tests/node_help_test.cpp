// Help pages of expression nodes.
#include <gtest/gtest.h>

#include <memory>

#include "graphformat/node_help.h"
#include "sheetmath/tree.h"

namespace {

class RecordingHelp : public NodeHelpHost {
 public:
  std::optional<FunctionTopic> function_topic(const std::string& name) override {
    asked.push_back(name);
    if (name == "sin") return FunctionTopic{"Trigonometric_functions.html", "/help/functions"};
    return std::nullopt;
  }
  void open_help_topic(const std::string& topic, const std::string& file) override {
    opened = topic;
    opened_file = file;
  }
  void open_general_help() override { general = true; }

  std::vector<std::string> asked;
  std::string opened;
  std::string opened_file;
  bool general = false;
};

TEST(NodeHelp, KindWordTable) {
  struct Case {
    uint32_t word;
    const char* page;
  };
  const Case cases[] = {{49433, "Graphing_a_Math_Expression.html"},
                        {49419, "Equal_sign_for_definition.html"},
                        {19357, "Magnitude_operator.html"},
                        {52953, "Keywords.html"},
                        {51526, "Limit_operators.html"},
                        {52306, "Using_a_Custom_Unary_Operator.htm"},
                        {0, "Placeholder_defined.html"},
                        {12345, nullptr}};
  for (const Case& c : cases) {
    const char* page = help_topic_for_node_kind(c.word);
    if (c.page == nullptr)
      EXPECT_EQ(page, nullptr) << c.word;
    else
      EXPECT_STREQ(page, c.page) << c.word;
  }
}

TEST(NodeHelp, PlaceholderOpensThePageOfItsParent) {
  auto define = std::make_unique<tree>(49419);
  auto placeholder = std::make_unique<tree>(3840);
  placeholder->parent = define.get();
  RecordingHelp help;
  show_node_help(placeholder.get(), help);
  EXPECT_EQ(help.opened, "Equal_sign_for_definition.html");
  EXPECT_EQ(help.opened_file, "");
  placeholder->parent = nullptr;
}

TEST(NodeHelp, PlotNodeAndUnknownKinds) {
  RecordingHelp help;
  auto plot = std::make_unique<tree>(49433);
  show_node_help(plot.get(), help);
  EXPECT_EQ(help.opened, "Graphing_a_Math_Expression.html");
  RecordingHelp other;
  auto unknown = std::make_unique<tree>(12345);
  show_node_help(unknown.get(), other);
  EXPECT_TRUE(other.general);
  EXPECT_EQ(other.opened, "");
}

}  // namespace
