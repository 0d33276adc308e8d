// End to end through the window: the requests of each example script, typed as a user types
// them (the example's typed lines, key by key into the view widget) into a new worksheet, give
// the answers tsrycalc gives for the script; saved and opened again by tsrysheet, the same.
// Each script is taken up to its first @update (the window's worksheet keeps its regions).
#include <QTest>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "desktop/key_routing.h"
#include "desktop/tessary_view.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetmath/equation_commands.h"
#include "sheetmath/typed_keys.h"
#include "view_fixture.h"

namespace {

namespace fs = std::filesystem;
using desk::testing::ViewFixture;

// Standard output of a program run with arguments (no shell involved: the arguments are quoted
// here and are the test's own paths).
std::string output_of(const std::vector<std::string>& args) {
  std::string command;
  for (const std::string& a : args) command += "'" + a + "' ";
  std::string out;
  FILE* pipe = popen((command + "2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

// Set by lines_of when the script asks for derived units (the worksheet's format setting).
bool reduce_units = false;

std::vector<std::string> lines_of(const std::string& text, bool typed) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("@update", 0) == 0) break;
    if (line == "@reduce_units on") reduce_units = true;
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == ';' || line[first] == '@') continue;
    if (typed) lines.push_back(line);
  }
  return lines;
}

// The script up to its first @update, without its @unit lines (a worksheet's result lines stay
// in base units).
std::string head_of(const std::string& text) {
  const size_t update = text.find("\n@update");
  std::istringstream in(update == std::string::npos ? text : text.substr(0, update + 1));
  std::string head, line;
  while (std::getline(in, line))
    if (line.rfind("@unit", 0) != 0) head += line + "\n";
  return head;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Commands with a key of their own in the view, by their typed-key name.
struct NamedKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};
const NamedKey kNamedKeys[] = {
    {"Left", Qt::Key_Left, Qt::NoModifier},        {"Right", Qt::Key_Right, Qt::NoModifier},
    {"Up", Qt::Key_Up, Qt::NoModifier},            {"Down", Qt::Key_Down, Qt::NoModifier},
    {"Tab", Qt::Key_Tab, Qt::NoModifier},          {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier}, {"Delete", Qt::Key_Delete, Qt::NoModifier},
    {"Insert", Qt::Key_Insert, Qt::NoModifier},    {"Home", Qt::Key_Home, Qt::NoModifier},
    {"End", Qt::Key_End, Qt::NoModifier},          {"Space", Qt::Key_Space, Qt::NoModifier},
    {"Equal", Qt::Key_Equal, Qt::ControlModifier}, {"GreaterEqual", Qt::Key_0, Qt::ControlModifier},
    {"LessEqual", Qt::Key_9, Qt::ControlModifier}, {"NotEqual", Qt::Key_3, Qt::ControlModifier},
    {"Greek", Qt::Key_G, Qt::ControlModifier},     {"Evaluate", Qt::Key_Period, Qt::ControlModifier},
    {"KeywordEvaluate", Qt::Key_Greater, Qt::ControlModifier | Qt::ShiftModifier},
    {"AddLine", Qt::Key_BracketRight, Qt::ControlModifier},
    {"Pi", Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier},
};

class TypedWorksheet : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    dir = fs::path(::testing::TempDir()) / ("typed_worksheet_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    view.reset();
    doc.reset();
    fs::remove_all(dir);
    ViewFixture::TearDown();
  }

  // One character as the keyboard types it (the back-quote is the view's apostrophe).
  void type_char(uint32_t ch) {
    const QString text = ch == '\'' ? QStringLiteral("`") : QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1);
    QTest::keyClicks(view.get(), text);
  }

  void type_line(const std::string& line) {
    std::vector<TypedKey> keys;
    std::string error;
    ASSERT_TRUE(parse_typed_line(line, keys, &error)) << line << ": " << error;
    docDocument& core = *doc->core();
    for (const TypedKey& k : keys) {
      if (k.command != 0) {
        core.OnCmdMsg(static_cast<unsigned>(k.command), 0, nullptr);
        continue;
      }
      if (k.code > 0) {
        type_char(static_cast<uint32_t>(k.code));
        continue;
      }
      const std::string name = name_of_code(k.code);
      bool sent = false;
      for (const NamedKey& n : kNamedKeys) {
        if (name != n.name) continue;
        QTest::keyClick(view.get(), n.key, n.modifiers);
        sent = true;
      }
      // Commands without a key of their own (the matrix dialog's request, the programming
      // palette's lines): the document's key entry, as their palette buttons and dialogs do.
      if (!sent) core.key(k.code, const_cast<char*>(k.arg.c_str()));
    }
  }

  std::string typed_answers(const fs::path& tsk, const fs::path& saved) {
    view.reset();  // the last example's view goes before its document
    doc = std::make_unique<CTessaryDoc>(true, true);
    view = shown_view(doc.get());
    view->setFocus();
    docDocument& core = *doc->core();
    reduce_units = false;
    const std::vector<std::string> lines = lines_of(read_file(tsk), true);
    // The result format's setting, as the format dialog sets it.
    if (reduce_units) core.settings().format.SetReduceUnits(1);
    int top = 24;
    for (const std::string& line : lines) {
      core.go_into_limbo();
      core.set_cursor({12, top});
      type_line(line);
      if (::testing::Test::HasFatalFailure()) return {};
      core.go_into_limbo();
      for (docRegion* r = core.first_region(); r != nullptr; r = docDocument::next_region(r))
        top = std::max(top, r->getBox().bottom() + 24);
    }
    core.force_recalc_all(true);
    EXPECT_TRUE(doc->DoSave(saved.c_str(), 1));
    return output_of({TSRYSHEET_PROGRAM, saved.string(), "--wire"});
  }

  fs::path dir;
  std::unique_ptr<CTessaryDoc> doc;
  std::unique_ptr<CTessaryView> view;
};

TEST_F(TypedWorksheet, EveryExampleTypedIntoTheWindowGivesTheScriptsAnswers) {
  for (const auto& entry : fs::directory_iterator(TS_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".tsk") continue;
    const fs::path req = fs::path(entry.path()).replace_extension(".req");
    if (!fs::exists(req)) continue;
    SCOPED_TRACE(entry.path().filename().string());
    const fs::path head = dir / req.filename();
    std::ofstream(head) << head_of(read_file(req));
    const std::string want = output_of({TSRYCALC_PROGRAM, head.string()});
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(typed_answers(entry.path(), dir / (entry.path().stem().string() + ".tsd")), want);
  }
}

}  // namespace
