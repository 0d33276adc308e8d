// File Send Mail: a plain copy of the worksheet, saved into a private folder of its own, handed
// to the desktop's mail program through the hand-off the program lends the library.
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "document_texts.h"
#include "platform/message_texts.h"
#include "platform/private_folder.h"
#include "resources/language_resources.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/program_services.h"
#include "sheetcore/save_formats.h"
#include "sheetcore/tessary_doc.h"

namespace mail_copy {

// Removes the folder and what is in it unless released.
class FolderGuard {
 public:
  explicit FolderGuard(std::string folder) : folder_(std::move(folder)) {}
  ~FolderGuard() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  FolderGuard(const FolderGuard&) = delete;
  FolderGuard& operator=(const FolderGuard&) = delete;
  void release() { folder_.clear(); }

 private:
  std::string folder_;
};

// The last part of a path or address.
std::string last_name_of(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace mail_copy

std::string CTessaryDoc::mail_attachment_name() const {
  std::string name = mail_copy::last_name_of(!title_.empty() ? title_ : path_name_);
  if (name.empty() || name == "." || name == "..") {
    const char* untitled = load_string_resource(IDS_UNTITLED);
    name = untitled != nullptr && *untitled != '\0' ? untitled : "Untitled";
  }
  if (lower_extension(name).empty()) {
    const bool protected_sheet = core_ != nullptr && core_->get_protected() >= 1;
    name += extension_of_filter_index(save_as_filter_index(save_type_, protected_sheet), protected_sheet);
  }
  return name;
}

bool CTessaryDoc::framework_send_mail() {
  const std::string folder = ts::make_private_folder("tessary-mail-");
  if (folder.empty()) {
    show_warning(message_with_argument("MailCopyFailed", std::strerror(errno)).c_str());
    return false;
  }
  mail_copy::FolderGuard guard(folder);
  const std::string copy = folder + "/" + mail_attachment_name();
  // A copy: the document keeps its name and its unsaved changes. The save reports its failure.
  const bool modified = IsModified();
  const bool saved = DoSave(copy.c_str(), 0);
  SetModifiedFlag(modified);
  if (!saved) return false;
  const MailHandoff& handoff = attached_program_services().hand_to_mail;
  const std::string refusal = handoff ? handoff(copy) : std::string(Msg("MailNoProgram"));
  if (!refusal.empty()) {
    show_warning(refusal.c_str());
    return false;
  }
  guard.release();
  return true;
}

bool CTessaryDoc::OnFileSendMail() {
  // The copy is an ordinary file of the save type, written even when nothing changed.
  plain_file_ = 1;
  const bool was_modified = IsModified();
  SetModifiedFlag(true);
  bool sent = false;
  try {
    sent = framework_send_mail();
  } catch (...) {
    plain_file_ = 0;
    SetModifiedFlag(was_modified);
    throw;
  }
  SetModifiedFlag(was_modified);
  plain_file_ = 0;
  return sent;
}
