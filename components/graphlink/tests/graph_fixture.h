// Tests against the real graphing program: a private temporary folder holding the flag file (so
// that the link's error boxes show and are caught), the user's consent, and a fresh link.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "graph_document.h"
#include "graph_link.h"
#include "lwfc/registry_settings.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"
#include "testsupport/skip.h"

namespace graphtest {

class GraphProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (needs_program_ && graphlink::find_graph_program().empty()) TS_SKIP_WITHOUT("gnuplot");
    std::string pattern = std::filesystem::temp_directory_path().string() + "/graphlink-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    temp_ = pattern;
    tmpdir_ = std::make_unique<ts::testing::ScopedEnv>("TMPDIR", temp_);
    std::ofstream(temp_ + "/" + graphlink::kGraphFlagFile) << "";
    allow(true);
    graphlink::GraphLink::reset();
    graphlink::CVexoGraph::reset_magic_numbers();
    owner = [this](const std::string& text, bool) { messages.push_back(text); };
  }
  void TearDown() override {
    graphlink::CloseVexoLink();
    graphlink::GraphLink::reset();
    tmpdir_.reset();
    if (!temp_.empty()) std::filesystem::remove_all(temp_);
  }

  static void allow(bool yes) {
    CRegistry(HKEY_LOCAL_MACHINE, graphlink::SETTINGS_KEY)
        .WriteString(graphlink::SETTINGS_SECTION, "AllowScripts", yes ? "1" : "0");
  }
  // Whether a process of that id still exists (a reaped child does not).
  static bool process_exists(pid_t pid) { return pid > 0 && ::kill(pid, 0) == 0; }

  std::string all_messages() const {
    std::string all;
    for (const auto& m : messages) all += m + "|";
    return all;
  }

  ts::testing::ScopedHome home{TS_BUILD_HOME};
  bool needs_program_ = true;  // tests of the absent program run without it
  std::string temp_;
  std::unique_ptr<ts::testing::ScopedEnv> tmpdir_;
  std::vector<std::string> messages;
  graphlink::GraphMessageFn owner;
};

}  // namespace graphtest
