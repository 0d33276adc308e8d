// The whole worksheet written as a web page.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "app/busy_section.h"
#include "display/display_format.h"
#include "htmlwriter/html_region_export.h"
#include "htmlexport/html_page_export.h"
#include "mathml/components.h"
#include "platform/class_table.h"
#include "platform/message_texts.h"
#include "platform/safe_write.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/page_model.h"
#include "values/engine_callback.h"
#include "values/views.h"
#include "web/web_page_drivers.h"
#include "htmlwriter/html_writer.h"
#include "webimages/write_bitmap.h"

namespace {

constexpr char kPictureFolderSuffix[] = "_images";
constexpr char kDataFolderSuffix[] = "_data";
constexpr char kWebImageWriter[] = "Orvantis.WriteBitmap";

// A message text with its one "%s" replaced.
std::string message_with(const char* key, const std::string& argument) {
  std::string text = Msg(key);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string stem_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot != 0) name.erase(dot);
  return name;
}

bool digits_between(const std::string& name, size_t from, size_t to, size_t at_least) {
  if (to < from || to - from < at_least) return false;
  for (size_t i = from; i < to; ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

bool ends_with(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// A folder beside the page that exists or was made; false with the reason otherwise.
bool make_folder(const std::string& path, std::string& reason) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    reason = path + ": " + std::strerror(ENOTDIR);
    return false;
  }
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  reason = path + ": " + std::strerror(errno);
  return false;
}

// Deletes the regular files of a folder whose names the export makes.
void delete_export_files(const std::string& folder, bool (*made_by_export)(const std::string&)) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> names;
  while (dirent* e = ::readdir(dir))
    if (made_by_export(e->d_name)) names.push_back(e->d_name);
  ::closedir(dir);
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
}

// The page, gathered in memory and written through the shared safe write: under a temporary
// name beside its target, renamed over it when complete.
class TemporaryPage {
 public:
  explicit TemporaryPage(const std::string& target) : file_(target) {}

  bool open() const { return file_.ok(); }
  const std::string& problem() const { return file_.cause(); }
  std::ostream& stream() { return stream_; }
  // Writes, syncs and renames over the target; false with problem() when any step failed.
  bool commit() {
    const std::string text = stream_.str();
    if (!stream_.good()) file_.fail("not written");
    return file_.write(text.data(), text.size()) && file_.commit();
  }

 private:
  ts::SafeWrite file_;
  std::ostringstream stream_;
};

template <class I>
I* create_by_prog_id(const char* prog_id) {
  void* object = nullptr;
  if (FAILED(ts::create_object(prog_id, I::iid, &object))) return nullptr;
  return static_cast<I*>(object);
}

template <class I>
struct Released {
  I* p = nullptr;
  ~Released() {
    if (p != nullptr) p->Release();
  }
};

struct BusyScope {
  BusyScope() { begin_busy(); }
  ~BusyScope() { end_busy(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace

std::string page_picture_folder(const std::string& page_path) {
  return stem_of(page_path) + kPictureFolderSuffix;
}

std::string page_data_folder(const std::string& page_path) {
  return stem_of(page_path) + kDataFolderSuffix;
}

bool is_export_picture_name(const std::string& name) {
  if (name.rfind("IMG", 0) != 0 || !(ends_with(name, ".JPG") || ends_with(name, ".PNG")))
    return false;
  return digits_between(name, 3, name.size() - 4, 4);
}

bool is_export_data_name(const std::string& name) {
  if (name.rfind("data", 0) != 0 || !ends_with(name, ".dat")) return false;
  return digits_between(name, 4, name.size() - 4, 1);
}

bool export_html(docDocument& doc, const std::string& page_path, bool with_data,
                 const htmlExportOptions& options_in, std::string* message) {
  const auto fail = [&](const std::string& text) {
    if (message != nullptr) *message = text;
    return false;
  };
  htmlExportOptions options = options_in;
  options.plain = !with_data;
  // The reader opens only pages that say they carry MathML: a page with the worksheet data
  // always does.
  if (with_data && options.mathml_output == 0) options.mathml_output = 1;
  if (page_path.empty()) return fail(message_with("WebPageWriteFailed", page_path));
  const std::string folder = folder_of(page_path);
  const std::string picture_folder = page_picture_folder(page_path);
  const std::string data_folder = page_data_folder(page_path);
  const bool data_files = with_data && !options.embed_data;

  // The picture writer and the folders come first: without them nothing is written.
  Released<IWriteBitmap2> bitmaps{create_by_prog_id<IWriteBitmap2>(kWebImageWriter)};
  if (bitmaps.p == nullptr) return fail(Msg("WebPageNoImageWriter"));
  std::string reason;
  if (!make_folder(folder + "/" + picture_folder, reason) ||
      (data_files && !make_folder(folder + "/" + data_folder, reason)))
    return fail(message_with("WebPageFolderFailed", reason));
  bitmaps.p->SetFormat(static_cast<int16_t>(options.image_format));
  bitmaps.p->SetHint(0, static_cast<int16_t>(std::atoi(options.image_quality.c_str())));

  TemporaryPage page(page_path);
  if (!page.open()) return fail(message_with("WebPageWriteFailed", page_path + ": " + page.problem()));

  BusyScope busy;
  Released<ITsxComponent> translator;
  // MathML goes into the page without a namespace prefix: an HTML parser knows the math
  // element only by its plain name.
  if (with_data) translator.p = create_by_prog_id<ITsxComponent>(mathml::PROGID_AnyvalToMathML);
  // Pictures and data files of an earlier export of this page go; the user's own files stay.
  delete_export_files(folder + "/" + picture_folder, is_export_picture_name);
  delete_export_files(folder + "/" + data_folder, is_export_data_name);
  reset_data_file_number();

  // A region whose answer came after it was last drawn (scrolled away, or no window at all)
  // is laid out as a drawing lays it out, so that its picture holds the whole answer.
  if (std::unique_ptr<dspGraphicsContext> screen(winGraphicsContext::CreateScreenMemoryGC()); screen) {
    DisplayFormat format = doc.make_display_format();
    screen->set_display_format(&format, false);
    for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
      if ((r->calc_status() & docRegion::DISPLAY_CHANGED) != 0) r->pack(screen.get());
    screen->set_display_format(nullptr, false);
  }
  int page_width = 0;
  if (doc.page_model() != nullptr) page_width = doc.page_model()->printable_width();
  {
    HTMLFileStream stream(page.stream());
    HTMLWriter writer(stream, doc.guiservice(), options, false, page_width);
    writer.set_page_folder(folder);
    HtmlRegionContext ctx;
    ctx.mathml = translator.p;
    ctx.bitmaps = bitmaps.p;
    ctx.image_folder = picture_folder.c_str();
    ctx.data_folder = data_folder.c_str();
    ctx.include_data = with_data;
    write_worksheet_page(&doc, writer, ctx, stem_of(page_path));
    // A page without one of its pictures or data files is not written.
    if (!writer.failed_file().empty()) return fail(message_with("WebPageWriteFailed", writer.failed_file()));
  }
  if (!page.commit()) return fail(message_with("WebPageWriteFailed", page_path + ": " + page.problem()));
  return true;
}
