// The byte streams under the object archive: `ItsArchiveFile` (Read, Write) and `ItsFile`
// (adds Length and Seek). The context texts are labels for diagnostics and are ignored here.
#pragma once

#include <cstdint>

class ItsFile;
class ItsCommitFile;
class Locator;

class ItsArchiveFile {
 public:
  virtual ~ItsArchiveFile() = default;
  // Bytes read (fewer at the end of the data). A failing place throws tsSerialException.
  virtual uint32_t Read(void* buffer, uint32_t count, const char* context) = 0;
  // Writes every byte or throws tsSerialException (WRITE_FAILED).
  virtual void Write(const void* buffer, uint32_t count, const char* context) = 0;
};

class ItsFile : public ItsArchiveFile {
 public:
  enum SeekOrigin : uint32_t { begin = 0, current = 1, end = 2 };

  // Bytes in the file; 0xFFFFFFFF when unknown.
  virtual uint32_t Length() const = 0;
  // The new position, or -1 when it cannot be reached.
  virtual int32_t Seek(int32_t offset, uint32_t origin) = 0;

  // Seek(0, begin) through the implementation's own seek.
  void Rewind() { Seek(0, begin); }

  // A new empty memory file.
  static ItsFile* NewMemoryFile();
  // A new structured storage in memory with its stream "Contents"; null when it fails.
  static ItsFile* NewMemoryStorage();
  // Reading a POSIX file; throws tsSerialException 3 when it cannot be opened.
  static ItsFile* NewPathFile(const char* path);
  // Writing a POSIX file safely (a temporary file beside it, renamed over it by Commit);
  // throws 3 when the temporary file cannot be made.
  static class tsSafeSaveFile* NewPathFileForWrite(const char* path);
  // Reading the place: a local file (or the local copy of a web file) as NewPathFile opens
  // it; a web place received into a record file in memory. Throws tsSerialException 3 when
  // the place cannot be opened (an in-memory placeholder never can).
  static ItsFile* NewLocatorFile(const Locator& where);
  // Writing the place: a local file through NewPathFileForWrite; a web place through a
  // record file on a temporary local copy that Commit uploads. Throws 3 when it cannot be
  // opened.
  static ItsCommitFile* NewLocatorFileForWrite(const Locator& where);
  // Copies all of `source` into `destination` in pieces of at most 256 bytes and rewinds both;
  // 0 when either is null.
  static int ts_file_copy(ItsFile* destination, ItsFile* source);
};

// A file written as a whole: Commit completes it (synced, in place, uploaded) or throws
// tsSerialException WRITE_FAILED; a file dropped without Commit leaves its target alone as
// far as the place allows.
class ItsCommitFile : public ItsFile {
 public:
  virtual void Commit() = 0;
};
