// Text-generation worksheets carry no checksum: a changed byte reaches the reader. Seeded
// changes of such files either are refused when first opened or open into a worksheet that,
// saved again (in the text generation and in the newest), opens again with the same answers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "script.h"
#include "sheet_fixture.h"
#include "sheetcore/document.h"
#include "sheetcore/save_formats.h"
#include "sheetcore/tessary_doc.h"
#include "tsrysheet/script_sheet.h"
#include "tsrysheet/sheet_lines.h"

namespace tsrysheet::testing {
namespace {

namespace fs = std::filesystem;

// The bytes the reader gives a meaning: token marks, brace and parenthesis, operator keys,
// digits, a full stop that starts a dot line, line ends, a control byte and a high one.
constexpr char kMeaningful[] = "{}()[]:;,=?&@\"`!|^*/+-_.0123456789\x11\x1B\xF6\xF7\n\r\x01\xFE aN";

// Scripts whose text-generation worksheets hold pictures: an integral of a method the user
// fixed (the text generation holds no method) among regions that are text.
struct PictureSeed {
  const char* name;
  const char* script;
};
constexpr PictureSeed kPictureSeeds[] = {
    {"fixed_method_pictures",
     "(-DEFINE a 2)\n"
     "(-EVAL (SmartInteg (-lambda (x) (-mult a x)) 0 1 TOL 0 0 0))\n"
     "(-EVAL (-plus a 1))\n"},
    {"picture_first",
     "(-EVAL (SmartInteg (-lambda (x) (-POWER x 2)) 0 3 TOL 0 0 0))\n"
     "(-DEFINE b (-mult 3 m))\n"
     "(-EVAL b)\n"},
};

std::string file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

struct Opened {
  bool ok = false;
  std::string lines;
  std::string message;
};

// Opens the file as the programs open it and calculates it; the lines tsrysheet prints.
Opened open_and_calculate(const fs::path& path, SinkToText& sink) {
  Opened out;
  std::unique_ptr<CTessaryDoc> sheet = new_sheet();
  const size_t shown = sink.texts.size();
  out.ok = sheet->OnOpenDocument(path.string().c_str());
  if (sink.texts.size() > shown) out.message = sink.texts.back();
  if (!out.ok) return out;
  sheet->core()->Recalculate();
  std::ostringstream lines;
  print_lines(*sheet->core(), lines);
  out.lines = lines.str();
  return out;
}

bool save_as(const fs::path& from, const fs::path& to, unsigned save_type, SinkToText& sink) {
  std::unique_ptr<CTessaryDoc> sheet = new_sheet();
  if (!sheet->OnOpenDocument(from.string().c_str())) return false;
  sheet->core()->Recalculate();
  sheet->set_save_type(save_type);
  const bool saved = sheet->DoSave(to.string().c_str(), 1);
  (void)sink;
  return saved;
}

class TextGenerationMutants : public FolderSheetTest {
 protected:
  // The script's worksheet in the text generation.
  fs::path text_sheet(const std::string& name, const std::string& script) {
    const fs::path built = folder / (name + ".tsd");
    const fs::path text = folder / (name + ".text.tsd");
    std::unique_ptr<CTessaryDoc> sheet = new_sheet();
    docDocument& doc = *sheet->core();
    build_sheet(doc, tsrycalc::read_script(doc.allocator(), script));
    doc.Recalculate();
    separate_laid_out(doc);
    sheet->set_save_type(SAVE_CURRENT);
    EXPECT_TRUE(sheet->DoSave(built.string().c_str(), 1)) << sink.last_text();
    sheet.reset();
    EXPECT_TRUE(save_as(built, text, SAVE_LEGACY_TEXT, sink)) << sink.last_text();
    return text;
  }
};

TEST_F(TextGenerationMutants, EachOpensAndSavesIntoWhatOpensAlikeOrIsRefusedAtOnce) {
  // In name order: the folder's listing order differs between machines, and so would the mutants.
  std::vector<fs::path> scripts;
  for (const auto& entry : fs::directory_iterator(TS_TEST_DATA_DIR "/round_trip"))
    if (entry.path().extension() == ".req") scripts.push_back(entry.path());
  std::sort(scripts.begin(), scripts.end());
  std::vector<fs::path> seeds;
  for (const fs::path& script : scripts) seeds.push_back(text_sheet(script.stem().string(), read_file(script)));
  ASSERT_GE(seeds.size(), 5u);
  // Worksheets that hold pictures: what the text generation cannot hold goes as one, and a
  // picture's body is most of such a file.
  for (const PictureSeed& seed : kPictureSeeds) {
    seeds.push_back(text_sheet(seed.name, seed.script));
    ASSERT_NE(file_bytes(seeds.back()).find("{61}"), std::string::npos) << seed.name << " holds no picture";
  }
  std::mt19937 rng(30402);
  int opened = 0, refused = 0;
  // Fewer under the collector's stress run, which collects every few allocations.
  const int per_seed = std::getenv("TESSARY_GC_STRESS") != nullptr ? 6 : 150;
  for (const fs::path& seed : seeds) {
    const std::string original = file_bytes(seed);
    // The header line and the configuration stay: the changes fall where regions are.
    const size_t body = original.find("\n.EQN");
    ASSERT_NE(body, std::string::npos) << seed;
    for (int m = 0; m < per_seed; ++m) {
      std::string bytes = original;
      const int changes = 1 + static_cast<int>(rng() % 3);
      for (int c = 0; c < changes; ++c) {
        const size_t at = body + rng() % (bytes.size() - body);
        if (rng() % 4 == 0) bytes.erase(at, 1);
        else bytes[at] = kMeaningful[rng() % (sizeof kMeaningful - 1)];
      }
      const std::string what = seed.filename().string() + " mutant " + std::to_string(m);
      SCOPED_TRACE(what);
      const fs::path mutant = folder / "mutant.tsd";
      write_file(mutant, bytes);
      const Opened first = open_and_calculate(mutant, sink);
      if (!first.ok) {
        ++refused;
        EXPECT_FALSE(first.message.empty()) << "refused without a word";
        continue;
      }
      ++opened;
      for (const unsigned type : {SAVE_LEGACY_TEXT, SAVE_CURRENT}) {
        const fs::path saved = folder / (type == SAVE_LEGACY_TEXT ? "again.text.tsd" : "again.tsd");
        ASSERT_TRUE(save_as(mutant, saved, type, sink)) << sink.last_text();
        const Opened again = open_and_calculate(saved, sink);
        EXPECT_TRUE(again.ok) << "saved in " << format_version_of_save_type(type)
                              << " into what does not open: " << again.message;
        if (again.ok)
          EXPECT_EQ(again.lines, first.lines) << "saved in " << format_version_of_save_type(type);
      }
    }
  }
  // Both kinds of outcome are met.
  EXPECT_GT(opened, 0);
  EXPECT_GT(refused, 0);
}

// A text body of an older version than the one this program writes was written by other
// programs: an equation it reads into a sound tree opens even where the writer cannot write it
// back as itself. Saved in the text generation it goes as a picture, named; saved in the newest
// generation it opens again and answers alike. The same body of this program's version is
// refused when first opened.
TEST_F(TextGenerationMutants, AnOlderBodyOpensWhatTheWriterCannotWriteBack) {
  const std::string equation =
      "(({0}1,{0}3&{0:n}NAME,({0:n}NAME*{0:m}NAME+{0}1*{0:s}NAME)){64}\x1b)={0}?_n_u_l_l_\x11";
  const auto body = [&](const char* version) {
    return std::string(".TSRY ") + version + " 1 90 2 0\r\n.EQN 3 0 1 0 0 0\r\n{0:q}NAME:{0}5\x11\r\n" +
           ".EQN 3 0 2 0 0 0\r\n" + equation + "\r\n.EQN 3 0 3 0 0 0\r\n{0:q}NAME={0}?_n_u_l_l_\x11\r\n";
  };
  const fs::path own = folder / "own.tsd";
  write_file(own, body("304020000"));
  const Opened refused = open_and_calculate(own, sink);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.message.find("does not read back as itself"), std::string::npos) << refused.message;

  const fs::path older = folder / "older.tsd";
  write_file(older, body("303000000"));
  const Opened first = open_and_calculate(older, sink);
  ASSERT_TRUE(first.ok) << first.message;
  EXPECT_NE(first.lines.find("3: 5"), std::string::npos) << first.lines;

  const fs::path text = folder / "older.text.tsd";
  sink.texts.clear();
  ASSERT_TRUE(save_as(older, text, SAVE_LEGACY_TEXT, sink)) << sink.last_text();
  EXPECT_NE(sink.last_text().find("saved as pictures"), std::string::npos) << sink.last_text();
  const Opened pictured = open_and_calculate(text, sink);
  ASSERT_TRUE(pictured.ok) << pictured.message;
  EXPECT_NE(pictured.lines.find("2: 5"), std::string::npos) << pictured.lines;  // the picture is no math region

  const fs::path newest = folder / "older.newest.tsd";
  ASSERT_TRUE(save_as(older, newest, SAVE_CURRENT, sink)) << sink.last_text();
  const Opened again = open_and_calculate(newest, sink);
  ASSERT_TRUE(again.ok) << again.message;
  EXPECT_EQ(again.lines, first.lines);
}


// A picture whose data does not read: this program writes none, so a body of its version
// holding one is refused when opened, naming the region's line. One of an older version opens
// (the picture in error); its save in the text generation, which can neither write the picture
// nor draw it, fails naming the region and why, and the file saved over stays as it was.
TEST_F(TextGenerationMutants, APictureThatDoesNotReadIsRefusedOrItsSaveSaysWhy) {
  const auto body = [](const char* version) {
    return std::string(".TSRY ") + version + " 1 90 3 0\r\n.EQN 3 0 1 0 0 0\r\n{0:q}NAME:{0}5\x11\r\n" +
           ".EQN 3 0 2 0 0 0\r\n{ 10 10 0 0}{61}\x1b\r\n19778 100 0 0 56\r\ngarbage\r\n\x11\r\n" +
           ".EQN 3 0 3 0 0 0\r\n{0:q}NAME={0}?_n_u_l_l_\x11\r\n";
  };
  const fs::path own = folder / "own.tsd";
  write_file(own, body("304020000"));
  const Opened refused = open_and_calculate(own, sink);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.message.find("damaged worksheet: a picture whose header or data cannot be read (line 4: .EQN 3 0 2"),
            std::string::npos)
      << refused.message;

  const fs::path older = folder / "older.tsd";
  write_file(older, body("303000000"));
  const Opened first = open_and_calculate(older, sink);
  ASSERT_TRUE(first.ok) << first.message;
  const fs::path text = folder / "older.text.tsd";
  write_file(text, "kept");
  sink.texts.clear();
  EXPECT_FALSE(save_as(older, text, SAVE_LEGACY_TEXT, sink));
  ASSERT_EQ(sink.texts.size(), 1u);  // one message, saying it all
  EXPECT_NE(sink.texts[0].find("could not be saved: no form in this format and no picture could be drawn of math "
                               "region at "),
            std::string::npos)
      << sink.texts[0];
  EXPECT_NE(sink.texts[0].find("(EQN 2)"), std::string::npos) << sink.texts[0];
  EXPECT_EQ(file_bytes(text), "kept");
  // The newest generation keeps it as it was read.
  const fs::path newest = folder / "older.newest.tsd";
  ASSERT_TRUE(save_as(older, newest, SAVE_CURRENT, sink)) << sink.last_text();
  const Opened again = open_and_calculate(newest, sink);
  ASSERT_TRUE(again.ok) << again.message;
  EXPECT_EQ(again.lines, first.lines);
}

}  // namespace
// A symbolic evaluation evaluated numerically ("x^2 -> expand =") has two answer slots once
// calculated, and the text generation keeps none between the two: the symbolic one is written
// as before its first calculation, and the reopened worksheet calculates it again alike.
TEST_F(TextGenerationMutants, ASymbolicEvaluationEvaluatedNumericallyKeepsItsAnswers) {
  const fs::path sheet = folder / "symbolic_numeric.tsd";
  write_file(sheet,
             ".TSRY 304020000 1 90 2 0\r\n"
             ".EQN 3 0 1 0 0 0\r\n({0}6)/({0}4){63}\x1b{0}?_n_u_l_l_\x11\r\n"
             ".EQN 6 0 2 0 0 0\r\n((({0:x}NAME+{0}1))^({0}2)){89}\x1b({0:expand}NAME){63}\x1b={0}?_n_u_l_l_\x11\r\n");
  const Opened first = open_and_calculate(sheet, sink);
  ASSERT_TRUE(first.ok) << first.message;
  EXPECT_NE(first.lines.find("2: error: undefined variable: x"), std::string::npos) << first.lines;
  const fs::path text = folder / "symbolic_numeric.text.tsd";
  ASSERT_TRUE(save_as(sheet, text, SAVE_LEGACY_TEXT, sink)) << sink.last_text();
  EXPECT_EQ(file_bytes(text).find("{61}"), std::string::npos) << "saved as a picture";
  const Opened again = open_and_calculate(text, sink);
  ASSERT_TRUE(again.ok) << again.message;
  EXPECT_EQ(again.lines, first.lines);
}

}  // namespace tsrysheet::testing
