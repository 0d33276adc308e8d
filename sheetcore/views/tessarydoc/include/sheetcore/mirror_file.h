// The file a worksheet is saved through. Opened to create, it writes a mirror: a temporary
// file beside the target that takes the target's mode (and owner where the user may set it),
// and that Close syncs and renames over the target in one step, after which the folder is
// synced. Until then the target is untouched; Abort removes the mirror. Opened otherwise, it is
// the real file. With an owning document, Close always ends with the document holding the
// real file again, also when the save failed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sheetcore/framework_files.h"
#include "sheetcore/tessary_doc.h"

class CFileException;
class CTessaryDoc;
class tsSafeSaveFile;

// The points of a save at which tests make it fail.
enum class MirrorSavePoint { open, write, replace };
using MirrorFaultHook = void (*)(MirrorSavePoint point);
// Installs the hook (null: none); it fails a point by throwing.
void set_mirror_fault_hook(MirrorFaultHook hook);

class CTsMirrorFile final : public FrameworkFile {
 public:
  explicit CTsMirrorFile(CTessaryDoc* owner);
  ~CTsMirrorFile() override;
  CTsMirrorFile(const CTsMirrorFile&) = delete;
  CTsMirrorFile& operator=(const CTsMirrorFile&) = delete;

  // False with the cause in `error` (disk full when the free space is not above twice the
  // existing file's size).
  bool Open(const std::string& path, unsigned mode, CFileException* error);
  // Drops what was written; the target stays as it was.
  void Abort();
  // Completes the save; throws when it failed (the target then stays as it was).
  void Close();

  uint32_t Read(void* buffer, uint32_t count) override;
  void Write(const void* buffer, uint32_t count) override;
  int64_t Seek(int64_t offset, uint32_t origin) override;
  uint64_t GetLength() const override;

  const std::string& path() const { return m_path; }
  // The temporary file while a mirror is written; empty otherwise.
  const std::string& mirror_path() const { return m_mirror_path; }

 private:
  void copy_owner_to_mirror();
  // The failure of the mirror as the save reports it, with its cause.
  CFileException failure_with_cause() const;

  CTessaryDoc* m_owner;
  std::string m_path;
  std::string m_mirror_path;
  std::unique_ptr<tsSafeSaveFile> m_mirror;
  std::unique_ptr<PosixFile> m_real;
};
