// File Check Out and Check In of a document-library worksheet in the program window: the menu
// offers the one that applies, Check Out reads the worksheet again writable under the same
// window, Check In leaves it read-only.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

#include "../../../sheetcore/foundation/locators/tests/tiny_http_server.h"
#include "desktop/command_ui.h"
#include "desktop/main_frame.h"
#include "desktop/qt_application_host.h"
#include "e2e_support.h"
#include "sheetcore/tessary_doc.h"
#include "webdav/library_prompts.h"

namespace e2e {
namespace {

// One versioned worksheet on a loopback WebDAV server.
struct ServedWorksheet {
  std::string body;
  bool checked_out = false;
  std::mutex mutex;

  HttpAnswer answer(const std::string& method, const std::string& request) {
    std::lock_guard<std::mutex> lock(mutex);
    if (method == "GET") return {200, body, ""};
    if (method == "PUT") {
      body = request;
      return {201, "", ""};
    }
    if (method == "CHECKOUT" || method == "CHECKIN") {
      checked_out = method == "CHECKOUT";
      return {200, "", ""};
    }
    if (method != "PROPFIND") return {405, "", ""};
    const std::string state = checked_out ? "<D:checked-out><D:href>/v/1</D:href></D:checked-out>"
                                          : "<D:checked-in><D:href>/v/1</D:href></D:checked-in>";
    return {207,
            "<?xml version=\"1.0\"?><D:multistatus xmlns:D=\"DAV:\"><D:response><D:href>/lib/a.tsd</D:href>"
            "<D:propstat><D:prop>" + state +
                "</D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response></D:multistatus>",
            ""};
  }
  bool out() {
    std::lock_guard<std::mutex> lock(mutex);
    return checked_out;
  }
};

class LibraryCommands : public ProgramTest {
 protected:
  // Whether the File menu shows the command, and enabled, after the actions' next update.
  bool offered(const char* name) {
    frame().actions().update_states();
    QAction* action = frame().actions().action(name);
    return action != nullptr && action->isVisible() && action->isEnabled();
  }

  ServedWorksheet served;
  TinyHttpServer server{[this](const std::string& m, const std::string&, const std::string& b) {
    return served.answer(m, b);
  }};
};

TEST_F(LibraryCommands, CheckOutReadsTheWorksheetAgainUnderItsWindowAndCheckInLeavesItReadOnly) {
  const ExampleSheet& intro = example_sheet("intro");
  {
    std::ifstream in(intro.path, std::ios::binary);
    served.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  start();
  LibraryPrompts prompts;
  prompts.checkout = [](const std::string&) { return LIBRARY_OPEN_READ_ONLY; };
  prompts.checkin_form = [](const std::string&, std::string& comment, bool& publish) {
    comment = "checked";
    publish = false;
    return true;
  };
  program_services_of(host())->library = std::move(prompts);

  CTessaryDoc* doc = docs().OpenDocumentFile(QString::fromStdString(server.url("/lib/a.tsd")));
  ASSERT_NE(doc, nullptr) << (box_texts().empty() ? "" : box_texts().back());
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_of(doc) != nullptr; }));
  auto* window = window_of(doc);
  EXPECT_EQ(wait_for_lines(*doc, intro.lines), intro.lines);
  EXPECT_EQ(doc->file_status(), FILE_READ_ONLY);
  EXPECT_TRUE(offered("ID_FILE_CHECKOUT"));
  EXPECT_FALSE(offered("ID_FILE_CHECKIN"));
  EXPECT_FALSE(offered("ID_FILE_SAVE")) << "read-only";

  ASSERT_TRUE(frame().run_command("ID_FILE_CHECKOUT")) << (box_texts().empty() ? "" : box_texts().back());
  EXPECT_TRUE(served.out());
  EXPECT_EQ(window_of(doc), window) << "the same window";
  EXPECT_EQ(frame().active_document(), doc);
  EXPECT_EQ(doc->file_status(), FILE_WRITABLE);
  EXPECT_EQ(wait_for_lines(*doc, intro.lines), intro.lines) << "read again and calculated";
  EXPECT_TRUE(offered("ID_FILE_CHECKIN"));
  EXPECT_FALSE(offered("ID_FILE_CHECKOUT"));

  ASSERT_TRUE(frame().run_command("ID_FILE_CHECKIN")) << (box_texts().empty() ? "" : box_texts().back());
  EXPECT_FALSE(served.out());
  EXPECT_EQ(doc->file_status(), FILE_READ_ONLY);
  EXPECT_TRUE(offered("ID_FILE_CHECKOUT"));
  EXPECT_FALSE(offered("ID_FILE_CHECKIN"));
  EXPECT_TRUE(box_texts().empty()) << box_texts().front();
}

}  // namespace
}  // namespace e2e
