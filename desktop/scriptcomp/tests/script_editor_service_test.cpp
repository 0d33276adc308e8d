// The script editor lent to hosted controls: an exported script without a suffix gets the
// control's own.
#include <gtest/gtest.h>

#include <string>

#include "desktop/script_editor_service.h"

namespace {

TEST(ScriptEditorService, AnExportedNameWithoutSuffixGetsTheControlsOwn) {
  struct Case {
    const char* path;
    const char* suffix;
    const char* expected;
  };
  const Case cases[] = {
      {"/tmp/run", "m", "/tmp/run.m"},
      {"/tmp/run.m", "m", "/tmp/run.m"},
      {"/tmp/run.txt", "m", "/tmp/run.txt"},
      {"/tmp/dir.d/run", "m", "/tmp/dir.d/run.m"},
      {"/tmp/run", "", "/tmp/run"},
      {"", "m", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(desk::with_default_suffix(c.path, c.suffix), c.expected) << c.path;
}

}  // namespace
