// The whole web page import over any bytes as a local page: the document object, the
// generator check, style sheets, settings, regions, text, archives and links. Every fetch
// fails; the MathML translator is a stand-in that translates nothing; data files are looked
// for in a private folder of the run.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <string>

#include "htmlimport/html_document_object.h"
#include "htmlimport/html_reader.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "sheetcore/document.h"
#include "values/engine_callback.h"

namespace {

class NoTranslation final : public ts::ComObject<NoTranslation, ITsxComponent> {
 public:
  HRESULT Initialize(IUnknown*) override { return S_OK; }
  HRESULT Eval(XfnCallContext*, int32_t, sAnyval**, sAnyval** result) override {
    *result = nullptr;
    return E_FAIL;
  }
};

int no_fetch(const std::string&, std::string&) { return 0; }

}  // namespace

// fontconfig keeps a small block for the life of the process once fonts are listed.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

std::string g_folder;

void remove_folder() {
  if (g_folder.empty()) return;
  ::unlink((g_folder + "/page.htm").c_str());
  ::rmdir(g_folder.c_str());
}

const std::string& page_path() {
  static const std::string path = [] {
    char folder[] = "/tmp/html_import_fuzz_XXXXXX";
    if (::mkdtemp(folder) == nullptr) return std::string("/tmp/html_import_fuzz_page.htm");
    g_folder = folder;
    std::atexit(remove_folder);
    return g_folder + "/page.htm";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    set_html_fetch_function(&no_fetch);
    ts::register_class(ts::make_guid("5E0A8D5C-6C51-4B1C-9D3E-0F7C2B1A9E12"), "MathML.MathMLToAnyval11",
                       &ts::create_instance<NoTranslation>);
    return true;
  }();
  (void)ready;
  {
    std::ofstream out(page_path(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  docDocument doc(false);
  auto* reader = new HTMLReader;
  reader->AddRef();
  uint8_t mathml = 0;
  reader->Import(page_path().c_str(), page_path().c_str(), &doc, &mathml);
  reader->Release();
  return 0;
}
