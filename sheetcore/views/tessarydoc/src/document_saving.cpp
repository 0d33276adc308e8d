#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "document_texts.h"
#include "web_page_files.h"
#include "locators/locator.h"
#include "locators/locator_files.h"
#include "records/record_file.h"
#include "resources/language_resources.h"
#include "rtf/document_rtf.h"
#include "sheetcore/archive.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_exceptions.h"
#include "sheetcore/framework_files.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/raised_flag.h"
#include "sheetcore/mirror_file.h"
#include "platform/message_texts.h"
#include "sheetcore/save_as_box.h"
#include "sheetcore/save_formats.h"
#include "sheetcore/tessary_app.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/worksheet_body_io.h"
#include "sheetcore/worksheet_files.h"
#include "sheetcore/wrapped_files.h"
#include "sheetcore/worksheet_consent.h"
#include "sheetcore/wrapped_storage.h"
#include "platform/error_info.h"
#include "platform/safe_write.h"
#include "webdav/dav_helper.h"
#include "webdav/dav_resource.h"

namespace {

std::string file_name_of(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path of the file under a framework archive; empty when it has none.
std::string path_of_file(const FrameworkFile* file) {
  if (const auto* posix = dynamic_cast<const PosixFile*>(file)) return posix->path();
  if (const auto* mirror = dynamic_cast<const CTsMirrorFile*>(file)) return mirror->path();
  return {};
}

// A new empty temporary file "TS..." in the system's temporary folder; empty when none.
std::string new_temporary_file() {
  const char* dir = std::getenv("TMPDIR");
  std::string pattern = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/TSXXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());
  if (fd < 0) return {};
  ::close(fd);
  return buffer.data();
}

// Why a file cannot be saved over (a read-only folder, an immutable file, another program
// holding it ...), as the shared safe write finds it; the message `fallback` with the path
// when that says it already (a read-only file, another worksheet of this program holding it)
// or nothing is found.
std::string save_refusal_text(const std::string& path, unsigned fallback) {
  const ts::SafeWrite probe(path);
  const std::string& cause = probe.cause();
  const bool said = cause.rfind("read-only file", 0) == 0 ||
                    cause.rfind("in use by process " + std::to_string(::getpid()) + " ", 0) == 0;
  if (probe.ok() || said) return string_with_path(fallback, path);
  return path_for_user(path) + ": " + cause;
}

}  // namespace

void CTessaryDoc::show_com_error(HRESULT result, const std::string& target) const {
  std::string text = ts::take_error_description();
  if (text.empty()) text = dispatch_exception_of(result).m_strDescription;
  show_warning((string_with_path(IDP_FAILED_TO_SAVE_DOC, target) + "\n" + text).c_str());
}

bool CTessaryDoc::is_new_target(const char* path) const {
  if (path == nullptr) return false;
  if (DAVHelper::IsWebDAVURL(path_name_.c_str())) {
    std::string url;
    return dav_ != nullptr && SUCCEEDED(dav_->GetURL(&url)) &&
           ::strcasecmp(dav_url_without_credentials(url).c_str(), dav_url_without_credentials(path).c_str()) != 0;
  }
  // The document's own file under another spelling (relative, with "." or "..") is no new target.
  if (std::string_view(path).find("://") != std::string_view::npos) return path_name_ != path;
  return path_name_ != absolute_path(path, {});
}

// ---- the framework's load and save of a path

bool CTessaryDoc::framework_open(const std::string& path) {
  CFileException failure;
  FrameworkFile* file = GetFile(path, modeRead | shareDenyWrite, &failure);
  if (file == nullptr) {
    ReportSaveLoadException(path, std::make_exception_ptr(failure), false, IDP_FAILED_TO_OPEN_DOC);
    return false;
  }
  DeleteContents();
  SetModifiedFlag(true);
  try {
    {
      FrameworkArchive ar(file, FrameworkArchive::load);
      Serialize(ar);
      ar.Close();
    }
    ReleaseFile(file, false);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    ReleaseFile(file, true);
    DeleteContents();
    SetModifiedFlag(false);
    ReportSaveLoadException(path, error, false, IDP_FAILED_TO_OPEN_DOC);
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

bool CTessaryDoc::framework_save(const std::string& path) {
  CFileException failure;
  FrameworkFile* file = GetFile(path, modeCreate | modeReadWrite | shareDenyWrite, &failure);
  if (file == nullptr) {
    ReportSaveLoadException(path, std::make_exception_ptr(failure), true, IDP_FAILED_TO_SAVE_DOC);
    return false;
  }
  bool released = false;
  try {
    {
      FrameworkArchive ar(file, FrameworkArchive::store);
      Serialize(ar);
      ar.Close();
    }
    released = true;
    ReleaseFile(file, false);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    if (!released) ReleaseFile(file, true);
    ReportSaveLoadException(path, error, true, IDP_FAILED_TO_SAVE_DOC);
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

// ---- saving

bool CTessaryDoc::OnFileSave() {
  if (core_ != nullptr && !core_->is_handbook() && core_->get_protected() < 2)
    core_->set_handbook_region_tag_ub(core_->get_last_region_tag());
  return DoFileSave();
}

bool CTessaryDoc::SaveModified() {
  if (!IsModified() || !ask_to_save_) return true;
  std::string name = !path_name_.empty() ? file_name_of(path_name_) : !title_.empty() ? title_ : shown_name_;
  if (name.empty()) {
    const char* untitled = load_string_resource(IDS_UNTITLED);
    name = untitled != nullptr ? untitled : "";
  }
  switch (ask_yes_no_cancel(string_with_path(IDP_ASK_TO_SAVE, name).c_str())) {
    case 1: return DoFileSave();
    case 0: return true;
    default: return false;
  }
}

bool CTessaryDoc::DoFileSave() {
  if (file_status_ != FILE_WRITABLE || path_name_.empty()) return DoSave(nullptr, 1);
  return DoSave(path_name_.c_str(), 1);
}

bool CTessaryDoc::DoSave(const char* path, int mode) {
  const bool handbook = is_handbook();
  std::string target = path != nullptr ? path : "";
  const bool asked = path == nullptr || mode == 2;
  const unsigned type_before = save_type_;
  bool existed = true;
  if (asked) {
    std::string name = path != nullptr ? path : (!handbook ? path_name_ : std::string());
    name = DAVHelper::IsWebDAVURL(name.c_str()) ? file_name_of(name) : path_for_user(name);
    const bool protected_sheet = core_ != nullptr && core_->get_protected() >= 1;
    SaveAsChoice choice;
    if (!choose_save_as({name, save_as_filter_index(save_type_, protected_sheet), protected_sheet, "tsd"}, choice))
      return false;
    const unsigned chosen = save_type_of_filter_index(choice.filter_index, protected_sheet);
    if (chosen != save_type_) {
      const unsigned warning = older_generation_warning(chosen, Msg("FeatureAppName"));
      const char* text = warning != 0 ? load_string_resource(warning) : nullptr;
      if (text != nullptr && ask_ok_cancel(text) != 1) return false;
    }
    save_type_ = chosen;
    target = choice.path;
    if (!DAVHelper::IsWebDAVURL(target.c_str())) {
      if (has_read_only_attribute(target)) {
        const char* text = load_string_resource(IDS_READ_ONLY_CHOSEN);
        show_warning(text != nullptr ? text : target.c_str());
        save_type_ = type_before;
        return false;
      }
      existed = file_exists(target);
    }
  }
  // In e-book mode a save is a copy: the document keeps its name. Its changes count as saved
  // only once the copy is written.
  if (!OnSaveDocument(target.c_str())) {
    if (path == nullptr && !existed) ::unlink(target.c_str());
    // A failed save leaves the type as it was: the next File Save must not write the chosen
    // export (or generation) over the worksheet's own file.
    save_type_ = type_before;
    return false;
  }
  if (save_type_ == SAVE_RTF || save_type_ == SAVE_WEB_PAGE) {
    save_type_ = type_before;  // an export
  } else {
    // The answers given for the worksheet (or its trust) hold for the content saved.
    if (core_ != nullptr && !DAVHelper::IsWebDAVURL(target.c_str()))
      core_->consent()->saved(WorksheetConsent::hash_of_file(target));
    if (!handbook && mode != 0) SetPathName(target, true);
  }
  return true;
}

bool CTessaryDoc::OnSaveDocument(const char* path) {
  if (save_type_ > SAVE_WEB_PAGE_WITH_DATA) return false;
  if (save_type_ == SAVE_TEMPLATE) save_type_ = SAVE_CURRENT;
  const bool currently_remote = DAVHelper::IsWebDAVURL(path_name_.c_str());
  const bool target_remote = path != nullptr && DAVHelper::IsWebDAVURL(path);
  const bool new_target = is_new_target(path);
  if (is_binary_save_type(save_type_)) {
    // Without a path the save goes into a container's storage, which needs embedding.
    if (path == nullptr) return false;
    return DoBinarySave(currently_remote, target_remote, new_target, path);
  }
  return DoTextSave(target_remote, new_target, path);
}

bool CTessaryDoc::DoBinarySave(bool currently_remote, bool target_remote, bool new_target, const char* path) {
  if (path == nullptr) return false;
  const std::string target = path;
  if (is_template_path(target) || (!target_remote && plain_file_ != 0)) return framework_save(target);

  // The resource of a remote target: a new one for a copy (plain-file mode), else the
  // document's own, made first when it has none.
  std::unique_ptr<IDAVResource> fresh;
  if (target_remote && (plain_file_ != 0 || dav_ == nullptr)) {
    fresh = create_dav_resource();
    if (fresh == nullptr) {
      show_warning(message_with_argument("FormatNotBuilt", target).c_str());
      return false;
    }
  }
  IDAVResource* resource = fresh != nullptr ? fresh.get() : target_remote ? dav_.get() : nullptr;
  int kind = target_remote ? location_kind_ : 0;
  int status = file_status_;
  std::string local = target;  // the file written
  std::string temporary;
  if (target_remote && new_target) {
    int opened_kind = 0;
    const HRESULT hr = resource->OpenURL(target, 0, &opened_kind);
    if (FAILED(hr)) {
      show_com_error(hr, target);
      return false;
    }
    kind = std::max(opened_kind, 2);
    temporary = new_temporary_file();
    if (temporary.empty()) {
      show_warning(message_with_argument("CantOpenFile", target).c_str());
      return false;
    }
    local = temporary;
  } else if (currently_remote && held_ != nullptr) {
    local = held_->path();  // the local copy
  } else if (target_remote || currently_remote) {
    show_warning(message_with_argument("FormatNotBuilt", target).c_str());
    return false;
  }

  std::unique_ptr<PosixFile> opened;
  const bool created = new_target && !target_remote && !file_exists(target);
  if (new_target && plain_file_ == 0) {
    opened = OpenFile(local, status, modeCreate | modeReadWrite | shareDenyWrite, false);
    if (opened == nullptr) {
      if (!temporary.empty()) ::unlink(temporary.c_str());
      show_warning(save_refusal_text(local, IDP_FAILED_TO_SAVE_DOC).c_str());
      return false;
    }
  }
  if (status != FILE_WRITABLE) {
    const unsigned id = new_target && !has_read_only_attribute(local) ? IDS_TARGET_IN_USE : IDS_TARGET_READ_ONLY;
    opened.reset();
    if (!temporary.empty()) ::unlink(temporary.c_str());
    show_warning(save_refusal_text(local, id).c_str());
    return false;
  }
  // The document's own file is put back when a save under another name fails.
  std::unique_ptr<PosixFile> previous;
  const int previous_status = file_status_;
  if (opened != nullptr) {
    previous = std::move(held_);
    held_ = std::move(opened);
  }
  const auto put_back = [&] {
    if (new_target && plain_file_ == 0) {
      held_ = std::move(previous);
      file_status_ = previous_status;
    }
    if (created) ::unlink(target.c_str());
    if (!temporary.empty()) ::unlink(temporary.c_str());
  };
  bool ok = false;
  try {
    RaisedFlag mirror(mirror_save_);
    ok = framework_save(local);
    if (ok && target_remote) {
      const HRESULT hr = resource->UploadFile(local);
      if (FAILED(hr)) {
        show_com_error(hr, target);
        ok = false;
      }
    }
  } catch (...) {
    // A failure reported as an automation error.
    put_back();
    throw;
  }
  if (!ok) {
    put_back();
    return false;
  }
  if (plain_file_ != 0) {
    if (!temporary.empty()) ::unlink(temporary.c_str());
    return true;
  }
  // The document now lives where it was saved. A local copy that is no longer this document's
  // file goes with the resource that it stood for.
  if (previous != nullptr && dav_ != nullptr) {
    const std::string old_copy = previous->path();
    previous.reset();
    ::unlink(old_copy.c_str());
  }
  if (target_remote) {
    if (fresh != nullptr) dav_ = std::move(fresh);
  } else {
    dav_.reset();
  }
  location_kind_ = kind;
  return true;
}

bool CTessaryDoc::DoTextSave(bool target_remote, bool, const char* path) {
  if (path == nullptr || core_ == nullptr) return false;
  const std::string target = path;
  const WorksheetBodyIO& io = worksheet_body_io();
  // Web pages are written by the web page export unless another exporter was installed.
  const bool web_page = save_type_ == SAVE_WEB_PAGE || save_type_ == SAVE_WEB_PAGE_WITH_DATA;
  if (!target_remote && web_page && io.export_document == nullptr) {
    core_->recalc_for_printing();
    if (!save_web_page(*core_, target, save_type_)) return false;
    if (save_type_ == SAVE_WEB_PAGE_WITH_DATA && plain_file_ == 0) CloseFile();
    if (save_type_replaces_document(save_type_)) SetModifiedFlag(false);
    return true;
  }
  // RTF is written by the document's RTF export unless another exporter was installed.
  const bool own_rtf = io.export_document == nullptr && save_type_ == SAVE_RTF;
  if (target_remote || (io.export_document == nullptr && !own_rtf)) {
    show_warning(message_with_argument("FormatNotBuilt", target).c_str());
    return false;
  }
  TSRY_FILE* file = open_record_file_for_write(locator_of_path(target));
  if (file == nullptr) {
    show_warning(message_with_argument("CantOpenFile", path_for_user(target)).c_str());
    return false;
  }
  core_->recalc_for_printing();
  bool exported = false;
  bool closed = false;
  if (own_rtf) {
    // The export closes the file and answers 0 when writing or closing failed.
    exported = export_rtf(*core_, file) != 0;
    closed = true;
    free_record_file(file);
  } else {
    exported = io.export_document(*core_, file, save_type_);
    closed = close_and_free_record_file(file) == 0;
  }
  if (!exported || !closed) {
    show_warning(string_with_path(IDP_FAILED_TO_SAVE_DOC, target).c_str());
    return false;
  }
  if (save_type_ == SAVE_WEB_PAGE_WITH_DATA && plain_file_ == 0) CloseFile();
  // An export leaves the document's own unsaved changes standing.
  if (save_type_replaces_document(save_type_)) SetModifiedFlag(false);
  return true;
}

HRESULT CTessaryDoc::AutomationSaveAs(const std::string& path, int format, std::string* error_text) {
  // Relative names are taken beside the worksheet, or in the working folder when untitled; the
  // process's working folder never changes.
  const std::string base = path_name_.empty() ? std::string() : folder_of_path(path_name_);
  const std::string target = absolute_path(path, base);
  bool ok = false;
  HRESULT result = E_FAIL;
  std::string text;
  // 0 keeps the worksheet's format, 1 the current generation; the others name a file type.
  constexpr unsigned kUnknown = ~0u;
  if (format != 0 && format != 1 && save_type_of_automation_format(format, kUnknown) == kUnknown) {
    if (error_text != nullptr)
      *error_text = path_for_user(target) + " was not saved: " + std::to_string(format) +
                    " is no file format (give 0 to keep the worksheet's, or 1 to 11)";
    return E_INVALIDARG;
  }
  try {
    if (format == 1) {
      ok = DoSave(target.c_str(), 2);
    } else {
      save_type_ = save_type_of_automation_format(format, save_type_);
      ok = OnSaveDocument(target.c_str());
    }
  } catch (const COleDispatchException& e) {
    text = e.m_strDescription;
    if (e.m_scError != S_OK) result = e.m_scError;
  }
  if (ok) return S_OK;
  if (text.empty()) text = string_with_path(IDP_FAILED_TO_SAVE_DOC, target);
  // A failure that does not say why gets the cause the file system gives for the target.
  if (text == string_with_path(IDP_FAILED_TO_SAVE_DOC, target)) {
    const ts::SafeWrite probe(target);
    if (!probe.ok()) text = path_for_user(target) + " could not be saved: " + probe.cause();
  }
  if (error_text != nullptr) *error_text = text;
  return result;
}

void CTessaryDoc::SetPathName(const std::string& path, bool add_to_recent) {
  if (path.empty()) {
    // Untitled again (a new worksheet read from a template).
    path_name_.clear();
    title_.clear();
    if (core_ != nullptr) core_->set_file_name(Locator());
    return;
  }
  if (DAVHelper::IsWebDAVURL(path.c_str())) {
    // The name kept, shown and remembered carries no password; the resource keeps the address.
    const std::string name = dav_url_without_credentials(path);
    path_name_ = name;
    title_ = name;
    if (add_to_recent) CTessaryApp::instance().AddToRecentFileList(name);
    if (core_ != nullptr) core_->set_file_name(Locator(name));
    return;
  }
  if (path.find("://") != std::string::npos) {
    // Another remote place: the document is left without a name.
    path_name_.clear();
    if (core_ != nullptr) core_->set_file_name(Locator(path));
    return;
  }
  const std::string local = absolute_path(path, {});
  if (local != path_name_) {
    path_name_ = local;
    title_ = file_name_of(local);
    if (add_to_recent) CTessaryApp::instance().AddToRecentFileList(local);
  }
  if (core_ != nullptr) core_->set_file_name(locator_of_path(local));
}

namespace {

// The hash of a whole file's bytes; its position stays.
std::string content_hash(FrameworkFile* file) {
  if (file == nullptr) return {};
  const int64_t at = file->Seek(0, 1);
  std::string bytes;
  if (file->Seek(0, 0) == 0) {
    char buffer[65536];
    while (const uint32_t n = file->Read(buffer, sizeof buffer)) bytes.append(buffer, n);
  }
  file->Seek(at < 0 ? 0 : at, 0);
  return WorksheetConsent::hash_of(bytes);
}

}  // namespace

void CTessaryDoc::read_as_stranger(const std::string& path, const std::string& hash) {
  if (core_ == nullptr) return;
  // A remote worksheet's local copy lies in the temporary folder, which is not its own.
  const bool local = !path.empty() && dav_ == nullptr && !DAVHelper::IsWebDAVURL(path.c_str());
  const size_t slash = path.find_last_of('/');
  core_->consent()->open_file(local && slash != std::string::npos ? path.substr(0, slash == 0 ? 1 : slash) : std::string(), hash);
}

void CTessaryDoc::Serialize(FrameworkArchive& ar) {
  if (core_ == nullptr) throw CArchiveException(CArchiveException::genericException);
  const std::string path = path_of_file(ar.GetFile());
  const Locator where = locator_of_path(path);
  const bool named = !path.empty() && !where.empty();
  tsWrappedCArchive file(ar);
  const WorksheetBodyIO& io = worksheet_body_io();
  if (ar.IsLoading()) {
    // The worksheet calculates while it is read: a stranger's until its content says otherwise.
    read_as_stranger(path, content_hash(ar.GetFile()));
    io.read(*core_, file, named ? &where : nullptr);
  } else {
    WholeDocumentSaveScope whole;
    io.write(*core_, file, named ? &where : nullptr, format_version_of_save_type(save_type_));
  }
}

bool CTessaryDoc::GetRegionsClipboardFormat(StorageMedium& medium, bool marked) {
  const WorksheetBodyIO& io = worksheet_body_io();
  if (core_ == nullptr || io.write_regions == nullptr) return false;
  std::unique_ptr<tsWrappedIStorage> storage =
      medium.has_storage ? std::make_unique<tsWrappedIStorage>(medium.storage.data(), medium.storage.size())
                         : std::make_unique<tsWrappedIStorage>();
  if (storage->result() != 0) return false;
  try {
    tsArchive ar(storage.get(), core_);
    io.write_regions(*core_, ar, marked);
    medium.storage = storage->DetachIStorage();
  } catch (const tsSerialException&) {
    return false;
  }
  medium.has_storage = true;
  return true;
}
