#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "catalogue_files_fixture.h"
#include "funccatalog/function_catalogue.h"
#include "values/function_manager.h"

namespace {

using FunctionCatalogueFiles = CatalogueFilesTest;

TEST(FunctionCatalogueParsers, ParameterCounts) {
  const struct {
    const char* text;
    int count;
  } cases[] = {{"(x, y)", 2}, {"(x)", 1}, {"()", 0}, {"(   )", 0}, {"x, y", 0}, {"", 0}, {"(f(a, b), c)", 3}, {"(", 0}};
  for (const auto& c : cases) EXPECT_EQ(count_parameters(c.text), c.count) << c.text;
}

TEST(FunctionCatalogueParsers, KeystrokesAsAtoiReadsThem) {
  const struct {
    const char* text;
    std::vector<int> keys;
  } cases[] = {{"1,2", {1, 2}}, {" 40, 41 ,x", {40, 41, 0}}, {"7", {7}}, {"12abc,3", {12, 3}}, {"", {0}}};
  for (const auto& c : cases) {
    std::vector<int> keys;
    parse_keystrokes(c.text, keys);
    EXPECT_EQ(keys, c.keys) << c.text;
  }
}

TEST_F(FunctionCatalogueFiles, FilesOfTheLanguageOnlyInNameOrder) {
  write("b_EN.xml", "");
  write("a_EN.xml", "");
  write("a_DE.xml", "");
  write("plain.xml", "");
  std::filesystem::create_directory(folder + "/sub");
  write("sub/c_EN.xml", "");
  EXPECT_EQ(catalogue_files(folder, "EN"), (std::vector<std::string>{folder + "/a_EN.xml", folder + "/b_EN.xml"}));
  EXPECT_TRUE(catalogue_files(folder + "/missing", "EN").empty());
}

TEST_F(FunctionCatalogueFiles, EntriesAsTheFilesGiveThem) {
  const std::string first = write("one_EN.xml", R"(<Functions>
  <HELP_FILE>funcs.chm</HELP_FILE>
  <F><NAME>sin</NAME><PARAMS>z</PARAMS><CATEGORY>Trigonometric</CATEGORY>
     <DESCRIPTION>Returns the sine of z.</DESCRIPTION><HELP_TOPIC>sin.html</HELP_TOPIC></F>
  <F><NAME>cos</NAME><local_name>kos</local_name><DLGNAME>cosine</DLGNAME><params>a,b</params>
     <CATEGORY>Trigonometric</CATEGORY><CATEGORY>Other</CATEGORY></F>
  <F><NAME>tan</NAME><LOCAL_NAME>tg</LOCAL_NAME><PARAMS></PARAMS>
     <KEYSTROKES>1,2</KEYSTROKES><KEYSTROKES>3</KEYSTROKES><VERSION>11</VERSION></F>
  <F><NAME>nosuchbuiltin</NAME><CATEGORY>Ghost</CATEGORY></F>
  <F><NAME>IF</NAME><CATEGORY>Program</CATEGORY></F>
  <HELP_FILE>not.chm</HELP_FILE>
</Functions>)");
  const std::string foreign = write("two_EN.xml", "<FUNCTION><F><NAME>exp</NAME><CATEGORY>Log</CATEGORY></F></FUNCTION>");
  const FunctionCatalogue catalogue(functions(), {first, foreign});

  const FunctionEntry* sin = catalogue.entry_of_name("sin");
  ASSERT_NE(sin, nullptr);
  EXPECT_EQ(sin->display_name(), "sin");
  EXPECT_EQ(sin->parameters, "(z)");
  EXPECT_EQ(sin->parameter_count, 1);
  EXPECT_EQ(sin->description, "Returns the sine of z.");
  EXPECT_EQ(sin->help_file, "funcs.chm");

  const FunctionEntry* cos = catalogue.entry_of_name("cos");
  ASSERT_NE(cos, nullptr);
  EXPECT_EQ(cos->display_name(), "cosine");
  EXPECT_EQ(cos->parameters, "(a,b)");
  EXPECT_EQ(cos->parameter_count, 2);
  EXPECT_TRUE(cos->help_file.empty());  // no help topic
  EXPECT_EQ(catalogue.name_of_display_name("cosine"), "cos");
  EXPECT_EQ(catalogue.local_name_of_name("cos"), "kos");
  EXPECT_EQ(catalogue.name_of_local_name("kos"), "cos");

  const FunctionEntry* tan = catalogue.entry_of_name("tan");
  ASSERT_NE(tan, nullptr);
  EXPECT_EQ(tan->display_name(), "tg");
  EXPECT_EQ(tan->parameters, "");  // an empty PARAMS is passed over
  EXPECT_EQ(tan->parameter_count, 0);
  EXPECT_EQ(tan->keystrokes, (std::vector<int>{1, 2, 3}));

  // A name no pack provides is dropped unless it is one of the engine's own forms; a file of
  // another root adds nothing.
  EXPECT_EQ(catalogue.entry_of_name("nosuchbuiltin"), nullptr);
  EXPECT_EQ(catalogue.functions_of_category("Ghost"), nullptr);
  EXPECT_NE(catalogue.entry_of_name("IF"), nullptr);
  EXPECT_EQ(catalogue.functions_of_category("Log"), nullptr);
  EXPECT_EQ(catalogue.entry_of_name("not.chm"), nullptr);  // a later HELP_FILE is a nameless function

  EXPECT_EQ(*catalogue.functions_of_category("Trigonometric"), (std::set<std::string>{"cosine", "sin"}));
  EXPECT_EQ(*catalogue.functions_of_category("Other"), (std::set<std::string>{"cosine"}));
  EXPECT_EQ(catalogue.name_of_display_name("unknown"), "unknown");
  EXPECT_FALSE(catalogue.local_name_of_name("Cos").has_value());  // case-sensitive
}

TEST_F(FunctionCatalogueFiles, SameDisplayNameListedOnceFindsTheFirstName) {
  const std::string file = write("d_EN.xml", R"(<FUNCTIONS>
    <F><NAME>sinh</NAME><DLGNAME>hyper</DLGNAME><CATEGORY>H</CATEGORY></F>
    <F><NAME>cosh</NAME><DLGNAME>hyper</DLGNAME><CATEGORY>H</CATEGORY></F></FUNCTIONS>)");
  const FunctionCatalogue catalogue(functions(), {file});
  EXPECT_EQ(*catalogue.functions_of_category("H"), (std::set<std::string>{"hyper"}));
  EXPECT_EQ(catalogue.name_of_display_name("hyper"), "cosh");
}

TEST_F(FunctionCatalogueFiles, NoFileAndNoManagerLeaveTheEmptyAllCategory) {
  const FunctionCatalogue catalogue(nullptr, catalogue_files(folder, "EN"));
  EXPECT_EQ(catalogue.categories(), (std::set<std::string>{kAllFunctionsCategory}));
  ASSERT_NE(catalogue.functions_of_category(kAllFunctionsCategory), nullptr);
  EXPECT_TRUE(catalogue.functions_of_category(kAllFunctionsCategory)->empty());
}

// Every built-in of every loaded pack is listed in the all-functions category with a
// description, documented or not.
TEST_F(FunctionCatalogueFiles, EveryBuiltInOfThePacksIsListedWithADescription) {
  const std::string file = write("e_EN.xml",
                                 "<FUNCTIONS><F><NAME>sin</NAME><DESCRIPTION>Sine.</DESCRIPTION></F></FUNCTIONS>");
  IFunctionManager* manager = functions();
  ASSERT_NE(manager, nullptr);
  const FunctionCatalogue catalogue(manager, {file});
  void* made = nullptr;
  ASSERT_EQ(manager->QueryInterface(IFunctionContainerN::iid, &made), S_OK);
  auto* walk = static_cast<IFunctionContainerN*>(made);
  std::set<std::string> builtins;
  sXfnFuncInfo* record = nullptr;
  for (HRESULT hr = walk->GetFirstN(&record); hr == S_OK && record != nullptr; hr = walk->GetNextN(&record))
    if (record->english_name != nullptr && std::isalpha(static_cast<unsigned char>(record->english_name->data.val[0])))
      builtins.insert(record->english_name->data.val);
  walk->Release();
  ASSERT_GT(builtins.size(), 100u);
  const std::set<std::string>& all = *catalogue.functions_of_category(kAllFunctionsCategory);
  for (const std::string& name : builtins) {
    const FunctionEntry* entry = catalogue.entry_of_name(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_FALSE(entry->description.empty()) << name;
    EXPECT_EQ(all.count(entry->display_name()), 1u) << name;
  }
  EXPECT_EQ(catalogue.entry_of_name("sin")->description, "Sine.");
}

}  // namespace

namespace {

// Every function the shipped documentation files describe is a built-in the packs provide.
TEST_F(FunctionCatalogueFiles, TheShippedFileDescribesOnlyBuiltIns) {
  const std::vector<std::string> files = catalogue_files(std::string(TS_MODULE_DIR) + "/doc/funcdoc", "EN");
  ASSERT_GE(files.size(), 1u);
  const FunctionCatalogue described(nullptr, files);  // without a manager: the forms only
  const FunctionCatalogue catalogue(functions(), files);
  const std::set<std::string> categories = catalogue.categories();
  EXPECT_GT(categories.size(), 10u);
  for (const std::string& category : categories) {
    if (category == kAllFunctionsCategory) continue;
    for (const std::string& shown : *catalogue.functions_of_category(category)) {
      const FunctionEntry* entry = catalogue.entry_of_name(catalogue.name_of_display_name(shown));
      ASSERT_NE(entry, nullptr) << shown;
      EXPECT_FALSE(entry->description.empty()) << shown;
      // An operator's row (the roots) is typed with its keys, its operands in placeholders.
      if (entry->keystrokes.empty()) EXPECT_GT(entry->parameter_count, 0) << shown;
    }
  }
  EXPECT_EQ(catalogue.entry_of_name("sin")->categories, (std::set<std::string>{"Trigonometric"}));
}

}  // namespace

namespace {

// The packs' catalogue tables describe every built-in a user can call, with the argument count a
// user types; the built-ins they mark as internal or obsolete are not offered.
TEST_F(FunctionCatalogueFiles, TheShippedTablesDescribeEveryBuiltIn) {
  const std::vector<std::string> files = catalogue_files(std::string(TS_MODULE_DIR) + "/doc/funcdoc", "EN");
  const FunctionCatalogue catalogue(functions(), files);
  std::vector<std::string> undocumented;
  for (const auto& [name, entry] : catalogue.entries()) {
    if (!entry.documented) undocumented.push_back(name);
    EXPECT_FALSE(entry.description.empty()) << name;
  }
  EXPECT_TRUE(undocumented.empty()) << undocumented.size() << " built-ins have no catalogue row, the first "
                                    << (undocumented.empty() ? std::string() : undocumented.front());
  // A table's argument list is as long as what the built-in takes from the user (a built-in of a
  // variable count takes any).
  const FunctionCatalogue records(functions(), {});
  for (const auto& [name, entry] : catalogue.entries()) {
    const FunctionEntry* record = records.entry_of_name(name);
    if (record == nullptr || record->parameter_count == 0) continue;
    EXPECT_EQ(entry.parameter_count, record->parameter_count) << name << entry.parameters;
  }
  const std::set<std::string>& all = *catalogue.functions_of_category(kAllFunctionsCategory);
  for (const char* internal : {"APPEND", "Compile", "Compile10", "CompileAndEval", "CompileSE"}) {
    EXPECT_EQ(catalogue.hidden().count(internal), 1u) << internal;
    EXPECT_EQ(all.count(internal), 0u) << internal;
  }
  const struct {
    const char* name;
    int count;
  } arities[] = {{"eigenvals", 1}, {"Find", 1}, {"lsolve", 2}, {"root", 2}};
  for (const auto& a : arities) {
    const FunctionEntry* entry = catalogue.entry_of_name(a.name);
    ASSERT_NE(entry, nullptr) << a.name;
    EXPECT_EQ(entry->parameter_count, a.count) << a.name;
    EXPECT_EQ(entry->help_topic, "functions/" + function_page_name(a.name)) << a.name;
  }
  // Insert Function opens on the first category: the one of every function.
  EXPECT_EQ(*catalogue.categories().begin(), kAllFunctionsCategory);
  for (const char* name : {"lu", "eigenvals", "svd"})
    EXPECT_EQ(catalogue.functions_of_category("Vector and Matrix")->count(name), 1u) << name;
}

TEST(FunctionPageNames, LettersAndDigitsKeptOtherBytesInHex) {
  EXPECT_EQ(function_page_name("sin"), "sin.html");
  EXPECT_EQ(function_page_name("Jn.sc"), "Jn_2esc.html");
  EXPECT_EQ(function_page_name("ln\\G"), "ln_5cG.html");
  EXPECT_EQ(function_page_name("\xce\x93"), "_ce_93.html");
}

}  // namespace
