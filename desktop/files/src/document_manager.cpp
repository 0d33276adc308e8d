#include "desktop/document_manager.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "desktop/command_guard.h"
#include "desktop/document_names.h"
#include "desktop/profile_store.h"
#include "desktop/recent_file_list.h"
#include "desktop/small_dialogs.h"
#include "one_box_host.h"
#include "platform/safe_write.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/save_formats.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/worksheet_files.h"

namespace {

constexpr const char* kNormalTemplate = "Normal.tst";

// Why a local file cannot be given to a document, which opens it by name: a folder, a pipe or
// a device is refused before it is opened (a pipe would block). Empty when it may be opened;
// a missing file is left to the document, which names it.
std::string refusal_of(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? std::string() : std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return "a folder, not a worksheet";
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  return {};
}

void say(const std::string& text) { show_warning(text.c_str()); }

}  // namespace

CTSDocManager::CTSDocManager(std::unique_ptr<desk::FileCommandPrompts> chooser, desk::ProfileStore* profile,
                             QObject* parent)
    : QObject(parent), chooser_(chooser != nullptr ? std::move(chooser) : desk::make_dialog_prompts()) {
  if (profile == nullptr) {
    own_profile_ = std::make_unique<desk::AppProfileStore>();
    profile = own_profile_.get();
  }
  recent_ = std::make_unique<CTSRecentFileList>(*profile);
  recent_->ReadList();
  for (const QString& entry : recent_->entries()) remove_killed_saves(entry.toStdString());
}

// A save killed part way leaves its temporary beside the worksheet, ".NAME.partial-XXXXXX".
// Each one no live writer holds (a writer keeps its temporary locked until it renames it) is
// such a leftover of this program and goes; no other file is touched.
void CTSDocManager::remove_killed_saves(const std::string& path) {
  if (path.empty() || desk::is_url(path) || desk::is_webdav_location(path)) return;
  ts::remove_stale_temporaries(path);
}

CTSDocManager::~CTSDocManager() {
  while (!docs_.empty()) DiscardDocument(docs_.back().get());
}

QString CTSDocManager::NormalizePath(const QString& text) {
  return QString::fromStdString(desk::normalize_document_name(text.toStdString()));
}

CTessaryDoc* CTSDocManager::FindDocumentFor(const QString& path) const {
  const std::string wanted = desk::normalize_document_name(path.toStdString());
  for (const auto& doc : docs_)
    if (desk::same_document(doc->GetPathName(), wanted)) return doc.get();
  return nullptr;
}

std::vector<CTessaryDoc*> CTSDocManager::documents() const {
  std::vector<CTessaryDoc*> out;
  out.reserve(docs_.size());
  for (const auto& doc : docs_) out.push_back(doc.get());
  return out;
}

bool CTSDocManager::holds(const CTessaryDoc* doc) const {
  return doc != nullptr &&
         std::any_of(docs_.begin(), docs_.end(), [doc](const auto& held) { return held.get() == doc; });
}

void CTSDocManager::set_active_document(CTessaryDoc* doc) {
  if (doc == nullptr || holds(doc)) active_ = doc;
}

CTessaryDoc* CTSDocManager::adopt(std::unique_ptr<CTessaryDoc> doc) {
  CTessaryDoc* held = doc.get();
  docs_.push_back(std::move(doc));
  active_ = held;
  Q_EMIT documentOpened(held);
  // Notes kept back while the file was read (opened read-only, in use) come after the window.
  held->ProcessDeferredMessageBoxes();
  return held;
}

void CTSDocManager::release(CTessaryDoc* doc) {
  const auto it = std::find_if(docs_.begin(), docs_.end(), [doc](const auto& held) { return held.get() == doc; });
  if (it == docs_.end()) return;
  std::unique_ptr<CTessaryDoc> owned = std::move(*it);
  docs_.erase(it);
  if (active_ == doc) active_ = docs_.empty() ? nullptr : docs_.back().get();
  proposed_.erase(doc);
  desk::run_guarded("Closing the worksheet", [&] { owned->OnCloseDocument(); });
  owned.reset();
}

CTessaryDoc* CTSDocManager::OpenDocumentFile(const QString& name) {
  const std::string path = desk::normalize_document_name(name.toStdString());
  if (path.empty()) return nullptr;
  if (CTessaryDoc* open = FindDocumentFor(QString::fromStdString(path))) {
    active_ = open;
    Q_EMIT documentActivated(open);
    return open;
  }
  if (desk::is_url(path) && !desk::is_webdav_location(path)) {
    say(path + ": worksheets are opened from files and WebDAV folders only; not opened.");
    return nullptr;
  }
  if (!desk::is_webdav_location(path)) {
    if (const std::string problem = refusal_of(path); !problem.empty()) {
      say(path + ": " + problem + "; not opened.");
      return nullptr;
    }
    remove_killed_saves(path);
  }
  std::unique_ptr<CTessaryDoc> doc;
  bool opened = false;
  // The document reports its own failures; anything it throws is reported here. One box.
  {
    const desk::OneBoxScope one_box;
    const desk::BusyPointer busy;
    const bool ran = desk::run_guarded("Opening " + path, [&] {
      doc.reset(CTessaryDoc::CreateObject());
      if (doc == nullptr) {
        say("There is not enough memory for another worksheet; " + path + " was not opened.");
        return;
      }
      opened = doc->OnOpenDocument(path.c_str());
    });
    if (!ran || !opened) {
      if (doc != nullptr) desk::run_guarded("Closing the worksheet", [&] { doc.reset(); });
      return nullptr;
    }
  }
  recent_->Add(QString::fromStdString(doc->GetPathName().empty() ? path : doc->GetPathName()));
  return adopt(std::move(doc));
}

QString CTSDocManager::normal_template_path() const {
  const QString folder =
      !template_folder_.isEmpty()
          ? template_folder_
          : QString::fromStdString(desk::default_template_catalogue().program_template_folder());
  return QDir::cleanPath(folder + u'/' + QLatin1String(kNormalTemplate));
}

std::unique_ptr<CTessaryDoc> CTSDocManager::make_untitled(const QString& path, bool& read) {
  read = false;
  std::unique_ptr<CTessaryDoc> doc;
  const desk::OneBoxScope one_box;
  const desk::BusyPointer busy;
  const bool ran = desk::run_guarded("Making a new worksheet", [&] {
    doc.reset(CTessaryDoc::CreateObject());
    if (doc == nullptr) {
      say("There is not enough memory for another worksheet.");
      return;
    }
    if (!doc->OnNewDocument()) {
      doc.reset();
      return;
    }
    if (path.isEmpty()) return;
    const std::string file = desk::normalize_document_name(path.toStdString());
    if (const std::string problem = refusal_of(file); !problem.empty()) {
      say(file + ": " + problem + ".");
      return;
    }
    // The file is read in and forgotten: the worksheet stays untitled and saves as a worksheet.
    if (doc->OnOpenDocument(file.c_str())) {
      doc->SetPathName(std::string(), false);
      doc->set_save_type(SAVE_CURRENT);
      doc->SetModifiedFlag(false);
      read = true;
    } else {
      doc->OnNewDocument();
    }
  });
  if (!ran) doc.reset();
  return doc;
}

CTessaryDoc* CTSDocManager::NewFromTemplate(const QString& template_path) {
  bool read = false;
  std::unique_ptr<CTessaryDoc> doc = make_untitled(template_path, read);
  // A template that cannot be read leaves the new worksheet blank.
  return doc != nullptr ? adopt(std::move(doc)) : nullptr;
}

CTessaryDoc* CTSDocManager::OpenUntitledCopy(const QString& path) {
  if (path.isEmpty()) return nullptr;
  bool read = false;
  std::unique_ptr<CTessaryDoc> doc = make_untitled(path, read);
  if (doc == nullptr || !read) {
    if (doc != nullptr) desk::run_guarded("Closing the worksheet", [&] { doc.reset(); });
    return nullptr;
  }
  return adopt(std::move(doc));
}

CTessaryDoc* CTSDocManager::NewDocument() {
  const QString normal = normal_template_path();
  return NewFromTemplate(QFileInfo(normal).isFile() ? normal : QString());
}

CTessaryDoc* CTSDocManager::NewFromChosenTemplate(QWidget* parent) {
  QString path;
  if (!chooser_->choose_template(parent, path)) return nullptr;
  return NewFromTemplate(path);
}

std::vector<CTessaryDoc*> CTSDocManager::PromptAndOpen(QWidget* parent) {
  std::vector<CTessaryDoc*> opened;
  for (const QString& name : chooser_->choose_open_files(parent))
    if (CTessaryDoc* doc = OpenDocumentFile(name)) opened.push_back(doc);
  return opened;
}

void CTSDocManager::set_proposed_name(CTessaryDoc* doc, const QString& name) {
  if (holds(doc)) proposed_[doc] = name.toStdString();
}

bool CTSDocManager::save(CTessaryDoc* doc, bool ask) {
  if (!holds(doc)) return false;
  bool saved = false;
  const auto proposed = proposed_.find(doc);
  const std::string title = doc->GetTitle().empty() ? std::string("the worksheet") : doc->GetTitle();
  desk::run_guarded("Saving " + title, [&] {
    const desk::BusyPointer busy;
    if (doc->GetPathName().empty() && proposed != proposed_.end())
      saved = doc->DoSave(proposed->second.c_str(), 2);
    else
      saved = ask ? doc->DoSave(nullptr, 1) : doc->DoFileSave();
  });
  if (saved) {
    if (!doc->GetPathName().empty()) {
      proposed_.erase(doc);
      recent_->Add(QString::fromStdString(doc->GetPathName()));
    }
    Q_EMIT documentSaved(doc);
  }
  return saved;
}

bool CTSDocManager::SaveDocument(CTessaryDoc* doc) { return save(doc, false); }

bool CTSDocManager::SaveDocumentAs(CTessaryDoc* doc) { return save(doc, true); }

bool CTSDocManager::CloseDocument(CTessaryDoc* doc) {
  if (!holds(doc)) return false;
  bool may_close = false;
  desk::run_guarded("Closing the worksheet", [&] { may_close = doc->CanCloseFrame(); });
  if (!may_close) return false;
  DiscardDocument(doc);
  return true;
}

bool CTSDocManager::CloseAll() {
  while (!docs_.empty())
    if (!CloseDocument(docs_.back().get())) return false;
  return true;
}

void CTSDocManager::DiscardDocument(CTessaryDoc* doc) {
  if (!holds(doc)) return;
  Q_EMIT documentClosing(doc);
  release(doc);
}
