#include "tsrysheet/page_pictures.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
#include "sheetcore/page_model.h"
#include "sheetcore/print_services.h"
#include "sheetcore/printer_settings.h"
#include "platform/safe_write.h"

namespace tsrysheet {
namespace {

// The paper in worksheet units: points times 96/72, rounded; landscape turns it.
std::pair<int, int> paper_pixels(const tsPageModel& model) {
  const PaperPoints p = paper_points(model.paper_size());
  int w = (p.width * SCREEN_PIXELS_PER_INCH + 36) / 72, h = (p.height * SCREEN_PIXELS_PER_INCH + 36) / 72;
  if (model.landscape() != 0) std::swap(w, h);
  return {w, h};
}

}  // namespace

int write_page_pictures(docDocument& doc, const std::string& folder, std::string& problem,
                        const std::function<bool()>& stop) {
  if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
    problem = folder + ": cannot make the folder: " + std::strerror(errno);
    return -1;
  }
  doc.create_page_model();
  doc.recalc_for_printing();
  doc.initialize_vert_boundary_array(true);
  doc.divide_into_pages(0);
  const int count = static_cast<int>(doc.page_list().size());
  if (count == 0) {
    problem = "the worksheet has no page to draw";
    return -1;
  }
  tsPageModel* model = doc.page_model();
  const std::optional<PrinterDevice> device = create_printer_device(model->settings());
  model->use_print_dc(device ? &*device : nullptr);
  const auto [width, height] = paper_pixels(*model);
  print_job job;
  // Every page is drawn before any file is written: one open file at a time.
  std::vector<std::string> pictures;
  if (job.begin(&doc, 1, count, 0) == 0) problem = "the pages cannot be drawn";
  for (int page = 1; page <= count && problem.empty(); ++page) {
    std::unique_ptr<winGraphicsContext> image(winGraphicsContext::create_image_gc(width, height));
    if (image == nullptr) {
      problem = "no image of the page's size";
      break;
    }
    job.print_page(image.get(), page);
    pictures.push_back(image->png_bytes());
  }
  job.end();
  model->restore_dc();
  if (!problem.empty()) return -1;
  if (stop()) return kPicturesStopped;
  for (int page = 1; page <= count; ++page) {
    const std::string& bytes = pictures[static_cast<size_t>(page - 1)];
    ts::SafeWrite file(folder + "/page-" + std::to_string(page) + ".png");
    if (!file.write(bytes.data(), bytes.size()) || !file.commit()) {
      problem = file.problem();
      return -1;
    }
  }
  return count;
}

}  // namespace tsrysheet
