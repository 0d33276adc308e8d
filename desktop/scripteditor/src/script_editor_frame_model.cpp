#include "desktop/script_editor_frame_model.h"

#include <fstream>
#include <sstream>

#include "desktop/script_editor_settings.h"
#include "platform/message_texts.h"

namespace desk {

namespace {
std::string script_file_warning(const char* key, const std::string& path) {
  std::string text = Msg(key);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, path);
  return std::string(Msg("ScriptEditorWarning")) + "\n" + text;
}
}  // namespace

std::string ScriptEditorFrameModel::caption() const {
  return std::string(Msg("ScriptEditorName")) + " - [" + title + (modified_ ? "*]" : "]");
}

int ScriptEditorFrameModel::close() {
  modified_ = false;
  return kScriptEditorKept;
}

int ScriptEditorFrameModel::exit(const std::function<bool()>& keep_modified) {
  if (modified_ && keep_modified && keep_modified()) {
    modified_ = false;
    return kScriptEditorKept;
  }
  return kScriptEditorDiscarded;
}

bool ScriptEditorFrameModel::apply(const std::string& text) {
  if (!apply_proc) return false;
  apply_proc(text, apply_data);
  modified_ = false;
  return true;
}

bool ScriptEditorFrameModel::import_file(const std::string& path, std::string& text, std::string& warning) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    warning = script_file_warning("ScriptFileOpenFailed", path);
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = script_import_line_ends(bytes.str());
  return true;
}

bool ScriptEditorFrameModel::export_file(const std::string& path, const std::string& text, std::string& warning) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out || !out.flush()) {
    warning = script_file_warning("ScriptFileCreateFailed", path);
    return false;
  }
  return true;
}

}  // namespace desk
