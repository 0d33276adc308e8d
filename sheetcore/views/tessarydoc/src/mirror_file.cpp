#include "sheetcore/mirror_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <exception>

#include "sheetcore/framework_exceptions.h"
#include "sheetcore/serial_exception.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/worksheet_files.h"
#include "sheetcore/wrapped_files.h"

namespace {

MirrorFaultHook g_fault = nullptr;

void fault_point(MirrorSavePoint point) {
  if (g_fault != nullptr) g_fault(point);
}

}  // namespace

void set_mirror_fault_hook(MirrorFaultHook hook) { g_fault = hook; }

CTsMirrorFile::CTsMirrorFile(CTessaryDoc* owner) : m_owner(owner) {}
CTsMirrorFile::~CTsMirrorFile() = default;

bool CTsMirrorFile::Open(const std::string& path, unsigned mode, CFileException* error) {
  m_path = path;
  m_mirror_path.clear();
  CFileException failure;
  try {
    fault_point(MirrorSavePoint::open);
    if ((mode & modeCreate) == 0) {
      // Read without a lock: a file that another document holds still reads.
      m_real = open_worksheet_file(path, (mode & ~shareDenyWrite) | shareDenyNone, failure);
      if (m_real != nullptr) return true;
    } else {
      struct stat st {};
      if (::stat(path.c_str(), &st) == 0) {
        const int64_t free_space = free_space_of_folder(folder_of_path(path));
        if (free_space >= 0 && free_space <= 2 * static_cast<int64_t>(st.st_size)) {
          failure = CFileException(CFileException::diskFull, path);
          if (error != nullptr) *error = failure;
          return false;
        }
      }
      // The owner's own hold of the file is no conflict.
      const PosixFile* held = m_owner != nullptr ? m_owner->held_file() : nullptr;
      m_mirror = std::make_unique<tsSafeSaveFile>(path, held != nullptr ? held->fd() : -1);
      if (!m_mirror->ok()) throw CFileException(CFileException::genericException, path, m_mirror->cause());
      m_mirror_path = m_mirror->temporary_path();
      copy_owner_to_mirror();
      return true;
    }
  } catch (const tsSerialException&) {
    failure = CFileException(CFileException::genericException, path);
  } catch (const CFileException& e) {
    failure = e;
  }
  m_mirror.reset();
  m_mirror_path.clear();
  if (error != nullptr) *error = failure;
  return false;
}

void CTsMirrorFile::copy_owner_to_mirror() {
  // The mode came with the mirror; a Linux file has no creation time to set and no access
  // list of its own beyond the mode. The owner follows only where this user may set it.
  struct stat st {};
  if (::stat(m_path.c_str(), &st) != 0) return;
  if (::chown(m_mirror_path.c_str(), st.st_uid, st.st_gid) == 0) return;
  [[maybe_unused]] const int group_only = ::chown(m_mirror_path.c_str(), static_cast<uid_t>(-1), st.st_gid);
}

void CTsMirrorFile::Abort() {
  m_mirror.reset();
  m_mirror_path.clear();
  m_real.reset();
}

void CTsMirrorFile::Close() {
  if (!m_mirror) {
    if (m_real) m_real->Close();
    m_real.reset();
    return;
  }
  std::exception_ptr failure;
  try {
    fault_point(MirrorSavePoint::replace);
    m_mirror->Commit();
  } catch (const tsSerialException&) {
    failure = std::make_exception_ptr(failure_with_cause());
  } catch (...) {
    failure = std::current_exception();
  }
  m_mirror.reset();
  m_mirror_path.clear();
  if (m_owner != nullptr) m_owner->hold_file_again(m_path);
  if (failure) std::rethrow_exception(failure);
}

uint32_t CTsMirrorFile::Read(void* buffer, uint32_t count) {
  if (m_mirror) return m_mirror->Read(buffer, count, "");
  if (m_real) return m_real->Read(buffer, count);
  throw tsSerialException(tsSerialException::SHORT_READ);
}

CFileException CTsMirrorFile::failure_with_cause() const {
  const std::string& cause = m_mirror != nullptr ? m_mirror->cause() : std::string();
  return CFileException(CFileException::genericException, m_path, cause.empty() ? "not written" : cause);
}

void CTsMirrorFile::Write(const void* buffer, uint32_t count) {
  fault_point(MirrorSavePoint::write);
  if (m_mirror) {
    // The cause of a failed write (a full disk, a file size limit) is the save's message.
    try {
      m_mirror->Write(buffer, count, "");
    } catch (const tsSerialException&) {
      throw failure_with_cause();
    }
    return;
  }
  if (m_real) return m_real->Write(buffer, count);
  throw tsSerialException(tsSerialException::WRITE_FAILED);
}

int64_t CTsMirrorFile::Seek(int64_t offset, uint32_t origin) {
  if (m_mirror) {
    if (offset < INT32_MIN || offset > INT32_MAX) return -1;
    return m_mirror->Seek(static_cast<int32_t>(offset), origin);
  }
  return m_real ? m_real->Seek(offset, origin) : -1;
}

uint64_t CTsMirrorFile::GetLength() const {
  if (m_mirror) return m_mirror->Length();
  return m_real ? m_real->GetLength() : 0;
}
