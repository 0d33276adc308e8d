// Which embedded objects open in which program, and the consent before anything is written.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "desktop/embedded_object_opening.h"
#include "desktop/test_app.h"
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

}  // namespace
