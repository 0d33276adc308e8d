// What the import tests share: a folder for pages, a worksheet without an engine, a message
// sink that records, a stand-in MathML translator registered under the reader's ProgID, and
// pages made of a body with the generator metas of this system.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "htmlimport/html_document_object.h"
#include "htmlwriter/base64_codec.h"
#include "htmlimport/html_reader.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "values/engine_callback.h"

namespace htmlimport_test {

namespace fs = std::filesystem;

inline constexpr const char* kMetas =
    "<meta name=Generator content=\"Tessary Professional\"></meta>\n"
    "<meta name=ProgID content=\"Tessary\"></meta>\n"
    "<meta name=Version content=\"11.0\"></meta>\n"
    "<meta name=MathML content=\"true\"></meta>\n";

inline std::string page(const std::string& body, const std::string& style = "", const char* metas = kMetas) {
  return std::string("<html>\n<head>\n") + metas + "<title>t</title>\n<style type=\"text/css\">\n" + style +
         "\n</style>\n</head>\n<body >\n" + body + "\n</body>\n</html>\n";
}

// A PNG of one pixel.
inline const std::string& one_pixel_png() {
  static const std::string png = [] {
    const char* text = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC";
    std::unique_ptr<ItsFile> in(ItsFile::NewMemoryFile()), out(ItsFile::NewMemoryFile());
    in->Write(text, static_cast<uint32_t>(std::strlen(text)), "test");
    in->Rewind();
    base64_decode_file(in.get(), out.get());
    std::string bytes(out->Length(), '\0');
    out->Rewind();
    out->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), "test");
    return bytes;
  }();
  return png;
}

class RecordingSink final : public HeadlessApplicationHost {
 public:
  MessageAnswer show_message(const MessageBoxRequest& box) override {
    boxes.push_back(box.text);
    return MessageAnswer::ok;
  }
  std::vector<std::string> boxes;
};

// Translates nothing: equations fall back to their archived copies.
class NoTranslation final : public ts::ComObject<NoTranslation, ITsxComponent> {
 public:
  HRESULT Initialize(IUnknown*) override { return S_OK; }
  HRESULT Eval(XfnCallContext*, int32_t, sAnyval**, sAnyval** result) override {
    *result = nullptr;
    return E_FAIL;
  }
};

inline constexpr CLSID kNoTranslation = ts::make_guid("5E0A8D5C-6C51-4B1C-9D3E-0F7C2B1A9E11");

class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("html_import_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    doc = std::make_unique<docDocument>(false);
    old_sink = attach_application_host(&sink);
    ts::register_class(kNoTranslation, "MathML.MathMLToAnyval11", &ts::create_instance<NoTranslation>);
  }
  void TearDown() override {
    ts::unregister_class(kNoTranslation);
    attach_application_host(old_sink);
    reset_html_fetch_function();
    reset_html_load_limits();
    doc.reset();
    fs::remove_all(folder);
  }

  void write(const fs::path& name, const std::string& bytes) {
    fs::create_directories((folder / name).parent_path());
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }

  // Reads the page in one call; the reader's report stays in `report`.
  HRESULT import_page(const std::string& html, const std::string& name = "sheet.htm") {
    write(name, html);
    const std::string path = (folder / name).string();
    return import_from(path.c_str(), path.c_str());
  }
  HRESULT import_from(const char* location, const char* local_file) {
    auto* reader = new HTMLReader;
    reader->AddRef();
    uint8_t mathml = 0;
    const HRESULT hr = reader->Import(location, local_file, doc.get(), &mathml);
    report = reader->report();
    picture_failure = reader->picture_failure() != 0;
    reader->Release();
    return hr;
  }

  std::vector<docRegion*> regions() const {
    std::vector<docRegion*> out;
    for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r)) out.push_back(r);
    return out;
  }
  bool reported(const std::string& part) const {
    for (const std::string& line : report)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  fs::path folder;
  std::unique_ptr<docDocument> doc;
  RecordingSink sink;
  ApplicationHost* old_sink = nullptr;
  std::vector<std::string> report;
  bool picture_failure = false;
};

}  // namespace htmlimport_test
