// The pages help on a command, button or dialog opens: every topic of the help map is a page the
// build made, and what has no topic opens the contents.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "desktop/context_help.h"
#include "desktop/help_pages.h"
#include "desktop/shell_utilities.h"

namespace {

TEST(ContextHelp, EveryTopicOfTheHelpMapIsAPageOfTheHelp) {
  ASSERT_FALSE(desk::help_folder().empty()) << "the help pages are made by the build";
  const CHelpMap map;
  int topics = 0;
  for (uint32_t id = 0; id <= 0xFFFFu; ++id) {
    std::string topic;
    if (!map.LookupTopic(id, topic) || topic.empty()) continue;
    ++topics;
    const std::string page = desk::context_help_page(id);
    EXPECT_EQ(page, std::string(desk::kHelpTopicFolder) + topic) << id;
    const std::string path = desk::help_page_path(page);
    ASSERT_FALSE(path.empty()) << id << ": " << topic;
    // A page of its own: it names what it is about and leads on to the contents.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("<h1>"), std::string::npos) << topic;
    EXPECT_NE(text.str().find("../index.html"), std::string::npos) << topic;
  }
  EXPECT_EQ(topics, 406);  // every entry but the one without a page
}

TEST(ContextHelp, WhatHasNoTopicOpensTheContents) {
  // Outside the map, known without a page, and a command of no resource number.
  for (const uint32_t context : {0u, 1u, 20017u, 15060u, 65535u}) EXPECT_EQ(desk::context_help_page(context), "index.html") << context;
  // Only the low 16 bits count.
  EXPECT_EQ(desk::context_help_page(0x20000u + 57600), "topics/File_-_New.html");
}

TEST(ContextHelp, CommandsNumberedApartShareTheTopicOfTheirResourceNumber) {
  struct Case {
    int command;
    const char* page;
  };
  const Case cases[] = {
      {57600, "topics/File_-_New.html"},
      {15070, "topics/Insert_-_Function.html"},
      {15071, "topics/Insert_-_Unit.html"},
      {15072, "topics/Format_-_Result.html"},
      {15073, "topics/Math_-_Options.html"},
      {15074, "topics/Insert_-_Matrix.html"},
      {15075, "topics/Insert_-_Component.html"},
      {15090, "topics/Format_-_Equation.html"},
      {587, "topics/Edit_-_Select_All.html"},
      {65284, "topics/Window_-_More_Windows.html"},
      {65289, "topics/Window_-_More_Windows.html"},
  };
  for (const Case& c : cases) EXPECT_EQ(desk::context_help_page(desk::help_context_of_command(c.command)), c.page) << c.command;
}

}  // namespace
