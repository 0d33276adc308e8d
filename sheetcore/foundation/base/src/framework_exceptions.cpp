#include "sheetcore/framework_exceptions.h"

#include <cerrno>
#include <cstdio>

COleDispatchException dispatch_exception_of(HRESULT result) {
  const uint32_t r = static_cast<uint32_t>(result);
  char text[64];
  if (r >= 0x80040201u && r <= 0x8004FFFFu)
    std::snprintf(text, sizeof text, "IDispatch error #%u", static_cast<unsigned>(r - 0x80040200u));
  else
    std::snprintf(text, sizeof text, "Unknown error 0x%08X", static_cast<unsigned>(r));
  const uint16_t code = r >= 0x80040200u && r <= 0x8004FFFFu ? static_cast<uint16_t>((r - 0x200u) & 0xFFFFu) : 0;
  return COleDispatchException(text, code, result);
}

int CFileException::cause_of_errno(int error) {
  switch (error) {
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return accessDenied;
    case EAGAIN: return sharingViolation;
    case ENOSPC:
    case EDQUOT: return diskFull;
    case EIO: return hardIO;
    default: return genericException;
  }
}
