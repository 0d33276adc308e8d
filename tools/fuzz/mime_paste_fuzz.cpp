// Paste of data another program put on the system's clipboard or dropped on a view: any bytes
// under one MIME type (text, HTML, RTF, pictures, file lists, our own formats) taken in as the
// worksheet reads them and pasted into free space, an equation's placeholder or a text region.
// The first byte chooses the place (mod 3) and the type (the rest of it). Must paste or refuse,
// never crash or hang.
#include <QGuiApplication>
#include <QMimeData>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "clipboard/paste_actions.h"
#include "desktop/drag_drop_mime.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "paste_target.h"
#include "sheetcore/tessary_doc.h"

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:gsf_infile_msole_new\nleak:libQt6\n";
}

namespace {

const char* const kMimePasteTypes[] = {
    "text/plain", "text/html", "text/rtf", "application/rtf", "image/png", "image/bmp", "image/jpeg",
    "text/uri-list", "image/x-dib", "image/x-wmf", "application/x-tessary-Regions",
    "application/x-tessary-Equation Region", "application/x-tessary-Tree Node",
    "application/x-tessary-Text Region", "application/x-tessary-Object Descriptor", "application/x-tessary-rtf",
};

// Pictures and HTML are read through Qt's GUI classes: one application, on the offscreen
// platform, made on the first input.
void mime_paste_fuzz_application() {
  if (QCoreApplication::instance() != nullptr) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "mime_paste_fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  mime_paste_fuzz_application();
  constexpr size_t kTypes = sizeof(kMimePasteTypes) / sizeof(kMimePasteTypes[0]);
  QMimeData mime;
  mime.setData(QString::fromLatin1(kMimePasteTypes[(data[0] / 3) % kTypes]),
               QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
  const std::shared_ptr<const ClipDataSource> source = desk::clip_source_from_mime(mime);
  if (source == nullptr || source->empty()) return 0;

  CTessaryDoc framework;
  docDocument doc(false, &framework);
  prepare_paste_target(doc, data[0]);
  paste_data_at_cursor(doc, ClipDataObject(source));
  return 0;
}
