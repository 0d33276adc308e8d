// What the statistics link's tests share: a container that logs, one-value queues, matrices
// made and read, the consent setting, and the references computed by numpy and scipy.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "compbase/data_value.h"
#include "connection.h"
#include "lwfc/program_search.h"
#include "lwfc/registry_settings.h"
#include "script_ctrl.h"
#include "testsupport/exec_fakes.h"
#include "testsupport/scoped_home.h"
#include "testsupport/skip.h"

namespace statslink::testing {

using LogContainer = ts::testing::RecordingContainer;

using Slot = ts::testing::DataSlot;

struct Reference {
  int rows = 0, columns = 0;
  std::vector<double> values;
};

// The results of tests/data/scipy_reference.py, run now by the system's python.
inline std::map<std::string, Reference> scipy_reference() {
  std::map<std::string, Reference> out;
  std::FILE* p = ::popen("/usr/bin/python3 " TS_TEST_DATA_DIR "/scipy_reference.py", "r");
  if (p == nullptr) return out;
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) text.append(buffer, n);
  ::pclose(p);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string name;
    Reference r;
    fields >> name >> r.rows >> r.columns;
    for (double v; fields >> v;) r.values.push_back(v);
    out[name] = r;
  }
  return out;
}

inline void allow_statistics_scripts(bool yes) {
  CRegistry(HKEY_LOCAL_MACHINE, SETTINGS_KEY)
      .WriteString(SETTINGS_SECTION, "AllowScripts", yes ? "1" : "0");
}

class StatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_product_detection();
    allow_statistics_scripts(true);
    ASSERT_TRUE(factory.Init());
  }
  void TearDown() override { reset_product_detection(); }

  bool have_r() { return !find_program_on_path("Rscript").empty(); }

  ts::ComPtr<CQmintScript> make_script() {
    ts::ComPtr<CQmintScript> c(new CQmintScript);
    c->set_message_sink([this](const std::string& t) { messages.push_back(t); });
    return c;
  }

  // A real matrix from column-major values.
  ts::ComPtr<ILWDataType> matrix(int rows, int columns, const std::vector<double>& values) {
    CLWDataValue v;
    EXPECT_TRUE(factory.CreateRealMatrix(&v, rows, columns));
    double* p = v.Lock();
    for (size_t i = 0; i < values.size(); ++i) p[i] = values[i];
    v.Unlock();
    ts::ComPtr<ILWDataType> out;
    out.Attach(v.Detach());
    return out;
  }

  // The shape and column-major elements of a data object (fetched when lazy).
  static Reference read(ILWDataType* data) {
    Reference r;
    if (data == nullptr) return r;
    CLWDataValue v;
    v.Attach(data);
    r.rows = v.Rows();
    r.columns = v.Columns();
    if (const double* p = v.Lock()) {
      r.values.assign(p, p + static_cast<size_t>(r.rows) * static_cast<size_t>(r.columns));
      v.Unlock();
    }
    return r;
  }

  ts::testing::ScopedHome home{TS_BUILD_HOME};
  CLWDataFactory factory;
  std::vector<std::string> messages;
};

}  // namespace statslink::testing
