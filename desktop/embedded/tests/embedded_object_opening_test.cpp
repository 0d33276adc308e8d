// Which embedded objects open in which program, and the consent before anything is written; the
// regions' "&Open" verb offered where a program opens them, running what a double click runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "desktop/embedded_object_opening.h"
#include "desktop/test_app.h"
#include "sheetcore/application_host.h"
#include "sheetcore/program_services.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/doc_item.h"
#include "sheetmath/embedded_object_contents.h"

namespace {

EmbeddedObjectContents contents_of(const std::string& prog_id, const std::string& label = {},
                                   std::vector<uint8_t> native = {}) {
  EmbeddedObjectContents c;
  c.storage = {0xD0, 0xCF, 0x11, 0xE0};
  c.prog_id = prog_id;
  c.package_label = label;
  c.native_data = std::move(native);
  return c;
}

TEST(EmbeddedObjectOpening, KindsOutsideTheTableStayPictures) {
  const std::vector<uint8_t> text{'h', 'i'};
  struct Case {
    EmbeddedObjectContents contents;
    const char* extension;  // null: not opened
    bool storage_bytes;
  };
  Case cases[] = {
      {contents_of("Word.Document.8"), "doc", true},
      {contents_of("Excel.Sheet.8"), "xls", true},
      {contents_of("Paint.Picture", "", text), "bmp", false},
      {contents_of("Package", "notes.TXT", text), "txt", false},
      {contents_of("Package", "report.pdf", text), "pdf", false},
      {contents_of("Package", "run.sh", text), nullptr, false},
      {contents_of("Package", "launcher.desktop", text), nullptr, false},
      {contents_of("Package", "noextension", text), nullptr, false},
      {contents_of("Package", "empty.txt"), nullptr, false},
      {contents_of("Some.Control.1"), nullptr, false},
      {contents_of(""), nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents.prog_id + " " + c.contents.package_label);
    const auto file = desk::embedded_object_file(c.contents);
    ASSERT_EQ(file.has_value(), c.extension != nullptr);
    if (!file) continue;
    EXPECT_EQ(file->extension, c.extension);
    EXPECT_EQ(file->bytes, c.storage_bytes ? c.contents.storage : c.contents.native_data);
  }
}

TEST(EmbeddedObjectOpening, DesktopEntriesNameTheirProgram) {
  struct Case {
    const char* text;
    const char* program;
  } cases[] = {
      {"[Desktop Entry]\nName=V\nExec=/usr/bin/viewer %f\n", "/usr/bin/viewer"},
      {"[Desktop Entry]\nExec=\"/opt/my viewer/bin\" --open %U\r\n", "/opt/my viewer/bin"},
      {"[Desktop Entry]\nExec=viewer\n", "viewer"},
      {"[Desktop Action New]\nExec=/bin/other\n[Desktop Entry]\nExec=/bin/main %f\n", "/bin/main"},
      {"[Desktop Entry]\nName=No program\n", ""},
      {"Exec=/bin/outside\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(desk::desktop_entry_program(c.text), c.program) << c.text;

  desk::test_app();
  QTemporaryDir data;
  ASSERT_TRUE(QDir(data.path()).mkpath("applications"));
  std::ofstream(data.filePath("applications/shell-viewer.desktop").toStdString())
      << "[Desktop Entry]\nExec=sh -c 'echo'\n";
  std::ofstream(data.filePath("applications/missing.desktop").toStdString())
      << "[Desktop Entry]\nExec=/no/such/program %f\n";
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  const std::string sh = desk::program_for_desktop_entry("shell-viewer.desktop");
  EXPECT_TRUE(std::filesystem::path(sh).is_absolute()) << sh;
  EXPECT_EQ(std::filesystem::path(sh).filename(), "sh");
  EXPECT_EQ(desk::program_for_desktop_entry("missing.desktop"), "");
  EXPECT_EQ(desk::program_for_desktop_entry("../applications/shell-viewer.desktop"), "");
  EXPECT_EQ(desk::program_for_desktop_entry(""), "");
  qunsetenv("XDG_DATA_HOME");
}

TEST(EmbeddedObjectOpening, NothingIsWrittenOrStartedWithoutConsent) {
  desk::test_app();
  std::vector<std::string> questions, started;
  std::string file;
  bool consent = false;
  desk::set_embedded_object_opening_hooks({
      [&](const std::string& q) { return questions.push_back(q), consent; },
      [](const std::string& mime) { return mime == "text/plain" ? std::string("/usr/bin/viewer") : std::string(); },
      [&](const std::string& program, const std::string& path) { return started.push_back(program), file = path, true; },
  });
  const std::vector<uint8_t> text{'h', 'i', '\n'};
  const EmbeddedObjectContents notes = contents_of("Package", "notes.txt", text);
  EXPECT_FALSE(desk::open_embedded_object(notes));
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("viewer"), std::string::npos);
  EXPECT_TRUE(started.empty());

  consent = true;
  EXPECT_TRUE(desk::open_embedded_object(notes));
  ASSERT_EQ(started, std::vector<std::string>{"/usr/bin/viewer"});
  EXPECT_EQ(std::filesystem::path(file).extension(), ".txt");
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {}), text);
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::filesystem::remove(file);

  // No program for the kind: not asked at all.
  questions.clear();
  EXPECT_FALSE(desk::open_embedded_object(contents_of("Package", "report.pdf", text)));
  EXPECT_TRUE(questions.empty());
  desk::set_embedded_object_opening_hooks({});
}

TEST(EmbeddedObjectOpening, TheQueryAsksForTheProgramOnceAWhile) {
  desk::test_app();
  int asked = 0;
  std::string program = "/usr/bin/viewer";
  desk::set_embedded_object_opening_hooks({{}, [&](const std::string&) { return ++asked, program; }, {}});
  const std::vector<uint8_t> text{'h', 'i'};
  EXPECT_TRUE(desk::can_open_embedded_object(contents_of("Package", "notes.txt", text)));
  EXPECT_TRUE(desk::can_open_embedded_object(contents_of("Package", "other.txt", text)));
  EXPECT_EQ(asked, 1) << "menus ask often; the type's program is kept a while";
  EXPECT_FALSE(desk::can_open_embedded_object(contents_of("Package", "run.sh", text)));
  EXPECT_EQ(asked, 1) << "no program is looked up for kinds outside the table";

  // New hooks forget what was known; a type without a program cannot be opened.
  program.clear();
  desk::set_embedded_object_opening_hooks({{}, [&](const std::string&) { return ++asked, program; }, {}});
  EXPECT_FALSE(desk::can_open_embedded_object(contents_of("Package", "notes.txt", text)));
  EXPECT_EQ(asked, 2);
  desk::set_embedded_object_opening_hooks({});
}

struct ReleasedItem {
  void operator()(COleDocItem* item) const { item->Release(); }
};

TEST(EmbeddedObjectOpening, RegionsOfferOpenWhereAProgramOpensTheirKind) {
  desk::test_app();
  std::ifstream in(std::string(TS_EMBEDDED_OBJECTS_DIR) + "/package_object.bin", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(bytes.empty());
  std::unique_ptr<COleDocItem, ReleasedItem> item(new_ole_doc_item());
  item->set_object_bytes(bytes);
  ASSERT_EQ(item->contents().package_label, "notes.txt");

  std::string program;
  std::vector<std::string> questions, started;
  desk::set_embedded_object_opening_hooks({
      [&](const std::string& q) { return questions.push_back(q), true; },
      [&](const std::string& mime) { return mime == "text/plain" ? program : std::string(); },
      [&](const std::string& p, const std::string& file) {
        std::filesystem::remove(file);
        return started.push_back(p), true;
      },
  });
  HeadlessApplicationHost lender;
  ScopedApplicationHost attached(lender);
  desk::install_embedded_object_opener(*program_services_of(lender), nullptr);

  // No program for text here: the entry is greyed and choosing it opens nothing.
  ContextMenu menu;
  item->AddToContextMenu(menu, {0, 0});
  ASSERT_EQ(menu.items.size(), 2u);
  EXPECT_TRUE(menu.items[1].greyed);
  EXPECT_EQ(item->DoContextMenuAction(kObjectVerbFirst), 1);
  EXPECT_TRUE(questions.empty());

  // With one (new hooks forget the kept answer), "&Open" runs the double click's opening.
  program = "/usr/bin/viewer";
  desk::set_embedded_object_opening_hooks({
      [&](const std::string& q) { return questions.push_back(q), true; },
      [&](const std::string& mime) { return mime == "text/plain" ? program : std::string(); },
      [&](const std::string& p, const std::string& file) {
        std::filesystem::remove(file);
        return started.push_back(p), true;
      },
  });
  const ObjectVerbs verbs = item->object_verbs();
  ASSERT_EQ(verbs.verbs.size(), 1u);
  EXPECT_EQ(verbs.verbs[0].name, "&Open");
  EXPECT_EQ(verbs.type, "Package");
  EXPECT_EQ(item->DoContextMenuAction(kObjectVerbFirst), 1);
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(started, std::vector<std::string>{"/usr/bin/viewer"});
  item->dblclick({1, 1});
  EXPECT_EQ(started.size(), 2u);

  desk::set_embedded_object_opening_hooks({});
}

}  // namespace
