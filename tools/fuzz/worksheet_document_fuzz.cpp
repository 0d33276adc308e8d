// Any bytes as a worksheet file opened by a worksheet document (held, read through the
// document's body reader) and, when it opens, saved again under another name. Must end
// without a crash, a hang or an allocation beyond what the bytes ask for; boxes are swallowed.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sheetcore/message_boxes.h"
#include "sheetcore/application_host.h"
#include "sheetcore/tessary_app.h"
#include "sheetcore/tessary_doc.h"

namespace {

class QuietSink final : public HeadlessApplicationHost {
 public:
  MessageAnswer show_message(const MessageBoxRequest&) override { return MessageAnswer::cancel; }
};

char g_folder[] = "/tmp/worksheet_document_fuzz.XXXXXX";

// A private folder, made on first use and removed when the program ends.
std::string folder() {
  static const bool made = [] {
    if (::mkdtemp(g_folder) == nullptr) std::abort();
    std::atexit([] { ::rmdir(g_folder); });
    return true;
  }();
  (void)made;
  return g_folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QuietSink sink;
  attach_application_host(&sink);
  const std::string in = folder() + "/in.tsd";
  const std::string out = folder() + "/out.tsd";
  if (FILE* f = std::fopen(in.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  {
    CTessaryDoc doc(true, false);
    if (doc.OnOpenDocument(in.c_str())) doc.AutomationSaveAs(out, 9);
    doc.OnCloseDocument();
  }
  CTessaryApp::reset();
  ::unlink(in.c_str());
  ::unlink(out.c_str());
  return 0;
}
