#include "tsrysheet/page_pictures.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/safe_write.h"
#include "sheetcore/view_printing.h"

namespace tsrysheet {

int write_page_pictures(docDocument& doc, const std::string& folder, std::string& problem,
                        const std::function<bool()>& stop) {
  if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
    problem = folder + ": cannot make the folder: " + std::strerror(errno);
    return -1;
  }
  // The print sequence of the window's print preview: each page with its headers and footers.
  ViewPrinting printing(doc);
  PrintRequest request;
  if (!printing.OnPreparePrinting(request)) {
    problem = "the worksheet has no page to draw";
    return -1;
  }
  const int count = request.to;
  // Every page is drawn before any file is written: one open file at a time.
  std::vector<std::string> pictures;
  if (!printing.OnBeginPrintingPictures(request)) problem = "the pages cannot be drawn";
  for (int page = 1; page <= count && problem.empty(); ++page) {
    std::string png = printing.OnPrintPicture(page);
    if (png.empty()) {
      problem = "no image of the page's size";
      break;
    }
    pictures.push_back(std::move(png));
  }
  printing.OnEndPrinting();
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
