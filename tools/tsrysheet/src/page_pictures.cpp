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
#include "tsrysheet/output_file.h"

namespace tsrysheet {
namespace {

// The paper in worksheet units: points times 96/72, rounded; landscape turns it.
std::pair<int, int> paper_pixels(const tsPageModel& model) {
  const PaperPoints p = paper_points(model.paper_size());
  int w = (p.width * SCREEN_PIXELS_PER_INCH + 36) / 72, h = (p.height * SCREEN_PIXELS_PER_INCH + 36) / 72;
  if (model.landscape() != 0) std::swap(w, h);
  return {w, h};
}

bool write_bytes(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written;
}

}  // namespace

int write_page_pictures(docDocument& doc, const std::string& folder, std::string& problem) {
  if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
    problem = std::string("cannot make the folder: ") + std::strerror(errno);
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
  std::vector<std::unique_ptr<OutputFile>> files;
  if (job.begin(&doc, 1, count, 0) == 0) problem = "the pages cannot be drawn";
  for (int page = 1; page <= count && problem.empty(); ++page) {
    auto file = std::make_unique<OutputFile>(folder + "/page-" + std::to_string(page) + ".png");
    std::unique_ptr<winGraphicsContext> image(winGraphicsContext::create_image_gc(width, height));
    if (!file->ok()) {
      problem = file->problem();
    } else if (image == nullptr) {
      problem = "no image of the page's size";
    } else {
      job.print_page(image.get(), page);
      if (!write_bytes(file->partial(), image->png_bytes()))
        problem = "cannot write " + file->partial() + ": " + std::strerror(errno);
    }
    files.push_back(std::move(file));
  }
  job.end();
  model->restore_dc();
  for (auto& file : files)
    if (problem.empty() && !file->commit()) problem = file->problem();
  return problem.empty() ? count : -1;
}

}  // namespace tsrysheet
