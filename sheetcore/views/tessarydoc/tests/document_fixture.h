// Worksheet documents without engines saved into a temporary folder: a small body that stores
// the core document's last region tag, writers that fail on purpose, and the boxes shown.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "sheetcore/archive_file.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/mirror_file.h"
#include "sheetcore/script_security.h"
#include "sheetcore/serial_exception.h"
#include "sheetcore/tessary_app.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/worksheet_body_io.h"
#include "sheetcore/worksheet_files.h"

class ScriptedSink final : public HeadlessApplicationHost {
 public:
  MessageAnswer show_message(const MessageBoxRequest& box) override {
    texts.push_back(box.text);
    kinds.push_back(box.kind);
    return answer;
  }
  std::vector<std::string> texts;
  std::vector<MessageBoxKind> kinds;
  MessageAnswer answer = MessageAnswer::ok;
};

// How the test body writer behaves.
enum class BodyFault { none, serial_after_bytes, other_after_bytes };

struct TestBody {
  static inline BodyFault fault = BodyFault::none;
  static inline uint16_t last_version = 0;
  static inline bool saw_whole_document_flag = false;

  static void write(docDocument& doc, ItsFile& file, const Locator*, uint16_t version) {
    last_version = version;
    saw_whole_document_flag = whole_document_being_saved();
    const char magic[6] = {'T', 'S', 'B', 'O', 'D', 'Y'};
    file.Write(magic, sizeof magic, "");
    if (fault == BodyFault::serial_after_bytes) throw tsSerialException(tsSerialException::WRITE_FAILED);
    if (fault == BodyFault::other_after_bytes) throw std::runtime_error("region kind without a writer");
    const uint32_t tag = static_cast<uint32_t>(doc.get_last_region_tag());
    file.Write(&tag, sizeof tag, "");
    file.Write(&version, sizeof version, "");
  }
  static void read(docDocument& doc, ItsFile& file, const Locator*) {
    char magic[6] = {};
    uint32_t tag = 0;
    uint16_t version = 0;
    if (file.Read(magic, sizeof magic, "") != sizeof magic || std::memcmp(magic, "TSBODY", 6) != 0 ||
        file.Read(&tag, sizeof tag, "") != sizeof tag || file.Read(&version, sizeof version, "") != sizeof version)
      throw tsSerialException(tsSerialException::BAD_CLASS_INDEX);
    doc.set_last_region_tag(tag);
    last_version = version;
  }
};

inline std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tessarydoc_test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
    old_sink_ = attach_application_host(&sink);
    CTessaryApp::reset();
    reset_document_globals();
    TestBody::fault = BodyFault::none;
    TestBody::last_version = 0;
    set_worksheet_body_io({TestBody::read, TestBody::write, nullptr, nullptr});
  }
  void TearDown() override {
    attach_application_host(old_sink_);
    reset_worksheet_body_io();
    set_mirror_fault_hook(nullptr);
    set_free_space_query(nullptr);
    reset_control_class_query();
    reset_whole_document_save();
    reset_document_globals();
    CTessaryApp::reset();
    std::filesystem::remove_all(folder);
  }

  std::string path(const std::string& name) const { return folder + "/" + name; }
  // The names in the folder (temporary mirrors included).
  std::vector<std::string> folder_names() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // A new document with a saved file of its own at `name`, holding it.
  std::unique_ptr<CTessaryDoc> saved_document(const std::string& name, unsigned long tag) {
    auto doc = std::make_unique<CTessaryDoc>(true, false);
    doc->core()->set_last_region_tag(tag);
    EXPECT_EQ(doc->AutomationSaveAs(path(name), 9), S_OK);
    auto opened = std::make_unique<CTessaryDoc>(true, false);
    EXPECT_TRUE(opened->OnOpenDocument(path(name).c_str()));
    return opened;
  }

  std::string folder;
  ScriptedSink sink;

 private:
  ApplicationHost* old_sink_ = nullptr;
};
