#include "sheetcore/tessary_doc.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "document_texts.h"
#include "docfile/archive_exception.h"
#include "web_page_files.h"
#include "app/tsry_app.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_exceptions.h"
#include "sheetcore/framework_files.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/mirror_file.h"
#include "sheetcore/save_formats.h"
#include "sheetcore/script_security.h"
#include "sheetcore/view_of_document.h"
#include "sheetcore/serial_exception.h"
#include "sheetcore/tessary_app.h"
#include "sheetcore/worksheet_consent.h"
#include "sheetcore/worksheet_files.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "valuehelpers/registry_dword.h"
#include "webdav/dav_helper.h"
#include "webdav/dav_resource.h"

namespace {

// Whether a person answers the boxes (a program's host is attached).
bool user_answers() { return attached_application_host() != nullptr; }

bool automation_call_running() { return AutomationFlag::m_lCallCount > 0; }

}  // namespace



CTessaryDoc::CTessaryDoc() = default;

CTessaryDoc::CTessaryDoc(bool normal, bool with_engine) : popup_(!normal) {
  core_ = new docDocument(with_engine, this);
  core_->set_doc_handle(TsryApp::Instance().new_document_handle());
  owns_core_ = true;
  if (popup_) ask_to_save_ = false;
}

CTessaryDoc::~CTessaryDoc() {
  CTessaryApp::instance().RemoveWorksheet(this);
  CloseFile();
  if (owns_core_ && core_ != nullptr && TsryApp::exists()) TsryApp::Instance().forget_document(core_->doc_handle());
  if (owns_core_) delete core_;
}

CTessaryDoc* CTessaryDoc::CreateObject() {
  if (!docDocument::engine_memory_available()) return nullptr;
  return new CTessaryDoc(true);
}

bool CTessaryDoc::is_handbook() const { return core_ != nullptr && core_->is_handbook(); }

void CTessaryDoc::SetHandbook() {
  if (core_ != nullptr) core_->set_win_type(1);
}

bool CTessaryDoc::IsEmpty() const { return core_ == nullptr || core_->empty(); }

bool CTessaryDoc::IsModified() const { return modified_ || (core_ != nullptr && core_->is_changed()); }

void CTessaryDoc::SetModifiedFlag(bool modified) {
  modified_ = modified;
  if (core_ == nullptr) return;
  if (!modified) core_->document_changed(0);
  else core_->changed_listeners().notify();
}

// ---- life

bool CTessaryDoc::OnNewDocument() {
  if (core_ == nullptr) return false;
  core_->consent()->trust();
  DeleteContents();
  SetModifiedFlag(false);
  path_name_.clear();
  core_->document_init(0);
  if (!unlisted_) CTessaryApp::instance().AddWorksheet(this);
  return true;
}

bool CTessaryDoc::OnOpenDocument(const char* path) {
  if (path == nullptr || core_ == nullptr) return false;
  // A remote worksheet is read from its local copy; the server's status stays.
  const bool remote = DAVHelper::IsWebDAVURL(path);
  std::string local;
  if (remote && !ConnectDAV(path, local)) return false;
  const int remote_status = file_status_;
  const auto forget_remote = [&] {
    if (!remote) return;
    if (held_ == nullptr) ::unlink(local.c_str());
    CloseFile();
    dav_.reset();
    location_kind_ = 0;
  };
  const std::string target = remote ? local : absolute_path(path, {});
  const std::string ext = lower_extension(target);
  if (struct stat st {}; ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > kLargestWorksheetFile) {
    show_warning((path_for_user(remote ? std::string(path) : target) + ": too large (more than " +
                  std::to_string(kLargestWorksheetFile) + " bytes), not opened").c_str());
    forget_remote();
    return false;
  }
  bool ok = false;
  if (ext == "htm" || ext == "html") {
    // A page is read whole; no file is held while it is open.
    read_as_stranger(remote ? std::string() : target, WorksheetConsent::hash_of_file(target));
    bool has_data = false;
    ok = open_web_page(*core_, target, has_data);
    if (ok) {
      save_type_ = has_data ? SAVE_WEB_PAGE_WITH_DATA : SAVE_WEB_PAGE;
      file_status_ = FILE_WRITABLE;
      // Its regions were inserted as the page was read: opened, it is as the page holds it.
      SetModifiedFlag(false);
    }
  } else if (ext == "tst") {
    ok = framework_open(target);
    if (ok) save_type_ = SAVE_TEMPLATE;
  } else {
    int status = FILE_READ_ONLY;
    std::unique_ptr<PosixFile> file = OpenFile(target, status, modeReadWrite | shareDenyWrite);
    if (file != nullptr) {
      file_status_ = status;
      held_ = std::move(file);
      ok = framework_open(target);
      if (!ok) CloseFile();
    }
  }
  if (!ok) {
    forget_remote();
    return false;
  }
  if (remote) {
    file_status_ = remote_status;
    // A page or template read whole keeps no local copy.
    if (held_ == nullptr) ::unlink(local.c_str());
  }
  const std::string name = remote ? dav_url_without_credentials(path) : target;
  // A library document whose check-out was offered opens read-only without a note.
  if (file_status_ != FILE_WRITABLE && !library_asked_)
    DeferMessageBox(0x1F, string_with_path(file_status_ == FILE_IN_USE ? IDS_OPENED_IN_USE : IDS_OPENED_READ_ONLY, name), 0);
  SetPathName(remote ? std::string(path) : target, true);
  ScriptSecurityCheck();
  if (!unlisted_) CTessaryApp::instance().AddWorksheet(this);
  return true;
}

void CTessaryDoc::DeleteContents() {
  if (core_ == nullptr) return;
  for (ViewOfDocument* view : core_->views()) view->show_from(shpPoint(0, 0));
  // Deleting regions must start no calculation: manual calculation while they go, then the
  // bit as it was.
  const bool manual = core_->test_flag(DF_INHIBIT);
  core_->set_flag(DF_INHIBIT);
  SetCompStatus(2);
  core_->delete_regions();
  if (manual) {
    core_->set_flag(DF_INHIBIT);
    SetCompStatus(2);
  } else {
    core_->clr_flag(DF_INHIBIT);
    SetCompStatus(0);
  }
}

void CTessaryDoc::OnCloseDocument() {
  if (closing_) return;
  if (core_ != nullptr && core_->engine() != nullptr && core_->ComputeBusy() != 0 && !popup_) return;
  closing_ = true;
  if (!unlisted_) CTessaryApp::instance().RemoveWorksheet(this);
  DeleteContents();
  release_remote_lock();
  CloseFile();
}

bool CTessaryDoc::CanCloseFrame() {
  if (core_ != nullptr && core_->ComputeBusy() != 0) return false;
  if (popup_) return true;
  return SaveModified() && settle_library_checkout();
}

// ---- file holding

std::unique_ptr<PosixFile> CTessaryDoc::OpenFile(const std::string& path, int& status, unsigned mode, bool report) {
  status = FILE_READ_ONLY;
  CFileException failure;
  std::unique_ptr<PosixFile> file = open_worksheet_file(path, mode, failure);
  if (file != nullptr) {
    file->Seek(0, 0);
    if (!has_read_only_attribute(path)) status = FILE_WRITABLE;
    return file;
  }
  if (failure.m_cause == CFileException::sharingViolation || failure.m_cause == CFileException::accessDenied) {
    const int cause = failure.m_cause;
    CFileException again;
    file = open_worksheet_file(path, modeRead | shareDenyNone, again);
    if (file != nullptr) {
      status = cause == CFileException::sharingViolation ? FILE_IN_USE : FILE_READ_ONLY;
      return file;
    }
    failure = again;
  }
  if (report) ReportSaveLoadException(path, std::make_exception_ptr(failure), false, IDP_FAILED_TO_OPEN_DOC);
  return nullptr;
}

FrameworkFile* CTessaryDoc::GetFile(const std::string& path, unsigned mode, CFileException* error) {
  const bool framework_default = plain_file_ != 0 || is_template_path(path);
  if (framework_default || mirror_save_ || held_ == nullptr) {
    auto file = std::make_unique<CTsMirrorFile>(mirror_save_ && !framework_default ? this : nullptr);
    if (!file->Open(path, mode, error)) return nullptr;
    return file.release();
  }
  held_->Seek(0, 0);
  return held_.get();
}

void CTessaryDoc::ReleaseFile(FrameworkFile* file, bool abort) {
  if (file == nullptr) return;
  if (file == held_.get()) {
    if (abort) CloseFile();
    return;
  }
  std::unique_ptr<FrameworkFile> owned(file);
  if (auto* mirror = dynamic_cast<CTsMirrorFile*>(file)) {
    if (abort)
      mirror->Abort();
    else
      mirror->Close();
  }
}

void CTessaryDoc::CloseFile() {
  if (held_ == nullptr) return;
  const std::string path = held_->path();
  held_.reset();
  // A remote document holds its local copy.
  if (dav_ != nullptr) ::unlink(path.c_str());
}

void CTessaryDoc::hold_file_again(const std::string& path) {
  held_.reset();  // the same file is held again: a local copy stays
  int status = FILE_READ_ONLY;
  held_ = OpenFile(path, status, modeRead | shareDenyNone);
  if (held_ != nullptr) file_status_ = status;
}

void CTessaryDoc::ReportSaveLoadException(const std::string& path, std::exception_ptr failure, bool saving,
                                          unsigned default_prompt) {
  unsigned prompt = default_prompt;
  std::string text;
  std::string reason;  // what a writer could not write, and why
  try {
    std::rethrow_exception(failure);
  } catch (const CUserException&) {
    return;
  } catch (const WorksheetArchiveException& e) {
    // A refused read names what was wrong and where; a file of another kind says it is none.
    if (!saving && !e.what.empty())
      text = path_for_user(e.m_strFileName.empty() ? path : e.m_strFileName) + ": " + e.what;
    else if (saving && !e.what.empty())
      reason = e.what;
    else if (!saving && e.serial_code != tsSerialException::CANNOT_OPEN)
      prompt = IDP_INVALID_FORMAT;
  } catch (const CArchiveException& e) {
    if (e.m_cause == CArchiveException::endOfFile || e.m_cause == CArchiveException::badIndex ||
        e.m_cause == CArchiveException::badClass || e.m_cause == CArchiveException::badSchema)
      prompt = IDP_INVALID_FORMAT;
  } catch (const CFileException& e) {
    switch (e.m_cause) {
      case CFileException::fileNotFound:
      case CFileException::badPath: prompt = IDP_FILE_NOT_FOUND; break;
      case CFileException::accessDenied: prompt = saving ? IDP_ACCESS_DENIED_WRITE : IDP_ACCESS_DENIED_READ; break;
      case CFileException::diskFull: prompt = IDP_DISK_FULL; break;
      default:
        if (!e.m_message.empty())
          text = path_for_user(e.m_strFileName.empty() ? path : e.m_strFileName) + ": " + e.m_message;
        break;
    }
  } catch (const tsSerialException& e) {
    // A worksheet that is not one (or whose stored sizes cannot be right).
    if (!saving && e.code() != tsSerialException::CANNOT_OPEN) prompt = IDP_INVALID_FORMAT;
  } catch (const COleDispatchException& e) {
    text = e.m_strDescription;
  } catch (...) {
    // Anything else is a failure of this load or save all the same.
  }
  if (text.empty()) text = string_with_path(prompt, path);
  if (!reason.empty()) {
    if (!text.empty() && text.back() == '.') text.pop_back();
    text += ": " + reason;
  }
  if (automation_call_running()) throw COleDispatchException(text, 0, E_FAIL);
  show_warning(text.c_str());
}

// ---- deferred boxes

void CTessaryDoc::DeferMessageBox(unsigned flags, std::string text, unsigned style) {
  deferred_.push_back({flags, std::move(text), style});
}

void CTessaryDoc::ProcessDeferredMessageBoxes() {
  const CTessaryApp& app = CTessaryApp::instance();
  for (const DeferredMessageBox& box : deferred_) {
    const bool dropped = (app.run_automated() && (box.flags & DeferredMessageBox::IF_AUTOMATED) != 0) ||
                         (app.run_embedded() && (box.flags & DeferredMessageBox::IF_EMBEDDED) != 0) ||
                         (path_name_.empty() && (box.flags & DeferredMessageBox::IF_UNTITLED) != 0) ||
                         automation_call_running();
    if (!dropped) show_box(box.text, box.style);
  }
  deferred_.clear();
}

void CTessaryDoc::show_box(const std::string& text, unsigned) const { show_warning(text.c_str()); }

// ---- scripted controls

void CTessaryDoc::ScriptSecurityCheck() {
  if (core_ == nullptr) return;
  const int level = read_registry_dword("Preferences", "ScriptSecurityLevel", 1);
  std::vector<eqRegion*> controls;
  for (docRegion* r = core_->first_region(); r != nullptr; r = docDocument::next_region(r)) {
    auto* eq = dynamic_cast<eqRegion*>(r);
    const tree* top = eq != nullptr ? eq->expression() : nullptr;
    GUID id{};
    if (top == nullptr || top->NTYPE() != nw::LOOMWORK || !control_class_of(*eq, id)) continue;
    if (id == CLSID_ScriptedControl || id == CLSID_OtherScriptedControl) controls.push_back(eq);
  }
  if (controls.empty() || level == 2) return;
  // The user's own worksheet, or one whose scripts the user or the caller allowed, runs them.
  const WorksheetConsent& consent = *core_->consent();
  if (level != 0 && consent.allows(ts::access::kPrograms)) return;
  if (automation_call_running()) {
    OnCloseDocument();
    throw COleDispatchException(string_with_path(IDS_DISABLE_SCRIPTS, path_name_), 0, kScriptedControlRefused);
  }
  // The window asks through the worksheet's consent when a script first wants to run; without
  // a person to ask, or turned off, the controls are disabled.
  const bool disable = level == 0 || !user_answers() || (consent.refused() & ts::access::kPrograms) != 0;
  if (!disable) return;
  for (eqRegion* eq : controls) {
    if (eq->get_inhibit() != 0) continue;
    eq->set_inhibit(true);
    core_->document_changed(1);
  }
}
