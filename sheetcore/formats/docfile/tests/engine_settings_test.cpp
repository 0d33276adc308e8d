// The engine's built-in settings travel with the body through the real engine: the flagged
// values of the later layout, the engine record of the oldest one, option 3 from schema 16.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "docfile_fixture.h"
#include "platform/windows_path.h"
#include "sheetcore/wrapped_files.h"
#include "values/views.h"
#include "values/engine_server.h"

namespace {

struct Settings {
  double tol = 0, ctol = 0;
  int32_t origin = 0, colwidth = 0, precision = 0, seed = 0, units = 0, exact = 0;
};

template <class I>
I* builtins_of(docDocument& doc) {
  void* out = nullptr;
  if (doc.engine() == nullptr || FAILED(doc.engine()->QueryInterface(I::iid, &out))) return nullptr;
  return static_cast<I*>(out);
}

Settings settings_of(docDocument& doc) {
  Settings s;
  IBuiltInEx* b = builtins_of<IBuiltInEx>(doc);
  if (b == nullptr) return s;
  b->get_TOL(&s.tol);
  b->get_CTOL(&s.ctol);
  b->get_ORIGIN(&s.origin);
  b->get_PRNCOLWIDTH(&s.colwidth);
  b->get_PRNPRECISION(&s.precision);
  b->get_Seed(&s.seed);
  b->get_UnitSystem(&s.units);
  b->get_ExactEquality(&s.exact);
  b->Release();
  return s;
}

class EngineBodyTest : public BodyTest {
 protected:
  std::unique_ptr<docDocument> engine_document() {
    auto doc = std::make_unique<docDocument>(true, &framework);
    EXPECT_NE(doc->engine(), nullptr) << (sink.texts.empty() ? "" : sink.texts.back());
    return doc;
  }
};

class EngineSettingsTest : public EngineBodyTest, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(EngineSettingsTest, SettingsComeBackWhereTheLayoutCarriesThem) {
  const uint16_t g = GetParam();
  auto doc = engine_document();
  IBuiltInEx* b = builtins_of<IBuiltInEx>(*doc);
  ASSERT_NE(b, nullptr);
  const Settings defaults = settings_of(*doc);
  b->put_TOL(0.0125);
  b->put_CTOL(0.0375);
  b->put_ORIGIN(1);
  b->put_PRNCOLWIDTH(11);
  b->put_PRNPRECISION(6);
  b->put_Seed(4321);
  b->put_ExactEquality(1);
  b->Release();
  const Settings written = settings_of(*doc);
  const std::vector<uint8_t> bytes = save(*doc, g);

  auto back = engine_document();
  auto file = memory_file(bytes);
  back->read(*file, nullptr);
  const Settings read = settings_of(*back);
  EXPECT_DOUBLE_EQ(read.tol, 0.0125);
  EXPECT_EQ(read.origin, 1);
  EXPECT_EQ(read.colwidth, 11);
  EXPECT_EQ(read.precision, 6);
  EXPECT_EQ(read.seed, 4321);
  EXPECT_EQ(read.units, written.units);
  EXPECT_DOUBLE_EQ(read.ctol, g == 30600 ? defaults.ctol : 0.0375) << "the oldest record has no CTOL";
  EXPECT_EQ(read.exact, g == 31100 ? 1 : g == 30600 ? defaults.exact : 0)
      << "option 3 from schema 16; 0 below it from schema 7";
}

INSTANTIATE_TEST_SUITE_P(Generations, EngineSettingsTest,
                         ::testing::Values(30600, 30800, 30900, 31000, 31005, 31100),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace

namespace {

TEST_F(BodyTest, ExactEqualityIsKeptWithoutAnEngine) {
  auto doc = new_document();
  EXPECT_FALSE(exact_equality(*doc));
  set_exact_equality(*doc, true);
  EXPECT_TRUE(exact_equality(*doc));
  EXPECT_TRUE(exact_equality(*open(save(*doc, 31100))));
  EXPECT_FALSE(exact_equality(*open(save(*doc, 31005)))) << "option 3 from schema 16 only";
}

TEST_F(EngineBodyTest, ExactEqualityGoesThroughTheEngine) {
  auto doc = engine_document();
  set_exact_equality(*doc, true);
  EXPECT_EQ(settings_of(*doc).exact, 1);
  EXPECT_TRUE(exact_equality(*doc));
  set_exact_equality(*doc, false);
  EXPECT_EQ(settings_of(*doc).exact, 0);
}

}  // namespace

namespace {

TEST_F(EngineBodyTest, EngineOfTheGenerationReadReplacesTheDocumentsOwn) {
  struct Case {
    unsigned long stored;
    bool replaced;
  } cases[] = {{9, true}, {10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    auto older = new_document();
    older->set_ce_version(c.stored);
    const std::vector<uint8_t> bytes = save(*older, 31100);  // no engine: no settings stored
    auto doc = engine_document();
    IBuiltIn* b = builtins_of<IBuiltIn>(*doc);
    ASSERT_NE(b, nullptr);
    b->put_TOL(0.5);
    b->Release();
    auto file = memory_file(bytes);
    doc->read(*file, nullptr);
    EXPECT_EQ(doc->ce_version(), c.stored);
    ASSERT_NE(doc->engine(), nullptr) << (sink.texts.empty() ? "" : sink.texts.back());
    EXPECT_EQ(settings_of(*doc).tol == 0.5, !c.replaced) << "a new engine starts from its defaults";
  }
}

}  // namespace

namespace {

TEST_F(EngineBodyTest, EngineWorksInTheFolderOfTheFileRead) {
  char folder[] = "/tmp/docfile_cwdXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/sheet.tsry";
  const Locator where(ts::posix_to_windows_path(path));
  auto doc = new_document();
  {
    std::unique_ptr<tsSafeSaveFile> file(ItsFile::NewPathFileForWrite(path.c_str()));
    doc->write(*file, &where, 31100);
    file->Commit();
  }
  auto back = engine_document();
  back->read(where);
  IBuiltIn* b = builtins_of<IBuiltIn>(*back);
  ASSERT_NE(b, nullptr);
  sAnyval* cwd = nullptr;
  std::string text;
  if (SUCCEEDED(b->GetVariable("CWD", &cwd)) && cwd != nullptr && !is_pseudo_pointer(cwd) && cwd->type == Str)
    text = reinterpret_cast<sString*>(cwd)->data.val;
  b->Release();
  EXPECT_EQ(text, where.GetTruePath());
  EXPECT_NE(text.find("docfile_cwd"), std::string::npos) << text;
  std::remove(path.c_str());
  rmdir(folder);
}

}  // namespace
