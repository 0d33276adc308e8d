// The drawing program as this system has it: none to connect to, the edition read from the
// registry, and saving a copy of the drawing.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "drawing/drawing_ctrl.h"
#include "drawing/drawing_texts.h"
#include "platform/registry.h"

namespace drawing {
namespace {

class UnavailableDrawingConnector final : public DrawingConnector {
 public:
  std::unique_ptr<DrawingDocument> ConnectDrawing(IUnknown* buddy, const MessageBoxFn& message_box) override {
    // A buddy object would need the drawing program to run it: there is none here.
    if (buddy != nullptr && message_box) message_box(TEXT_CANNOT_LAUNCH);
    return nullptr;
  }
};

// The default value of a local-machine key, at most 99 characters; nullopt when unreadable.
std::optional<std::string> drawing_registry_text(const char* key_path, const char* value_name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key_path, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  char buffer[100] = {};
  DWORD size = sizeof buffer - 1;
  DWORD type = 0;
  const LONG rc = RegQueryValueExA(key, value_name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) return std::nullopt;
  return std::string(buffer, strnlen(buffer, sizeof buffer - 1));
}

bool drawing_contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string drawing_lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

std::shared_ptr<DrawingConnector> unavailable_drawing_connector() {
  return std::make_shared<UnavailableDrawingConnector>();
}

int32_t DetectEdition() {
  if (auto older = drawing_registry_text("Software\\Intergraph\\Applications\\Imagineer.Application\\Version", nullptr)) {
    if (drawing_contains(*older, "02.00.03.46")) return 1;
    if (!drawing_contains(*older, "02.00.00.58") && !drawing_contains(*older, "02.00.02.11")) return 4;
    return 0;
  }
  const char* newer_key = "Software\\Intergraph\\Applications\\SmartSketch.Application\\Version";
  const auto newer = drawing_registry_text(newer_key, nullptr);
  if (!newer || drawing_lower(newer->substr(0, 2)) != "03") return 2;
  const auto packaging = drawing_registry_text(newer_key, "SpecialPackaging");
  return packaging && drawing_contains(*packaging, "LE") ? 3 : 2;
}

std::string save_filter(int32_t edition) {
  std::string filter = "SmartSketch Files (*.igr)|*.igr|";
  if (edition != 1)
    filter +=
        "CGN Metafile (*.cgm)|*.cgm|Microstation (*.dgn)|*.dgn|Autocad Files (*.dwg)|*.dwg|Autocad Files "
        "(*.dxf)|*.dxf||";
  return filter;
}

std::optional<std::string> save_path(const std::string& chosen, int filter_index, int32_t edition,
                                     std::string& refused) {
  std::string path = chosen;
  std::string extension = std::filesystem::path(path).extension().string();
  if (extension.empty()) {
    static const char* const kByFilter[] = {".cgm", ".dgn", ".dwg", ".dxf"};
    extension = filter_index >= 2 && filter_index <= 5 ? kByFilter[filter_index - 2] : ".igr";
    path += extension;
  }
  if (edition == 1 && drawing_lower(extension) != ".igr") {
    refused = TEXT_LE_FORMAT;
    return std::nullopt;
  }
  return path;
}

void CLWImagCtrl::save_drawing_as() {
  if (buddy() == nullptr) ShowMessage(TEXT_NO_DRAWING);
  std::unique_ptr<DrawingDocument> document = connect();
  if (!document) {
    ShowMessage(TEXT_SAVE_NO_CONNECTION);
    return;
  }
  try {
    if (!save_dialog_) return;
    const std::optional<SaveChoice> choice = save_dialog_(save_filter(edition_));
    if (!choice) return;
    std::string refused;
    const std::optional<std::string> path = save_path(choice->path, choice->filter_index, edition_, refused);
    if (!path) {
      ShowMessage(refused);
      return;
    }
    document->SaveAs(*path);
  } catch (const DrawingProgramError& e) {
    FatalErrorMsg(e.what());
  } catch (...) {
    FatalErrorMsg(TEXT_SAVE_FAILED);
  }
}

}  // namespace drawing
