// The failures the document layer reports: a file that cannot be opened or written, an archive
// that is not a worksheet, a failure already shown to the user, and the automation error that
// takes the place of a message box while an automation call runs.
#pragma once

#include <cstdint>
#include <string>

#include "platform/hresult.h"

class CFileException {
 public:
  enum Cause : int {
    none = 0, genericException = 1, fileNotFound = 2, badPath = 3, tooManyOpenFiles = 4,
    accessDenied = 5, invalidFile = 6, removeCurrentDir = 7, directoryFull = 8, badSeek = 9,
    hardIO = 10, sharingViolation = 11, lockViolation = 12, diskFull = 13, endOfFile = 14
  };
  CFileException() = default;
  CFileException(int cause, std::string file, std::string message = {})
      : m_cause(cause), m_strFileName(std::move(file)), m_message(std::move(message)) {}
  // The cause of an errno value.
  static int cause_of_errno(int error);

  int m_cause = none;
  std::string m_strFileName;
  // The system's text for the failure; empty when it has none.
  std::string m_message;
};

class CArchiveException {
 public:
  enum Cause : int {
    none = 0, genericException = 1, readOnly = 2, endOfFile = 3, writeOnly = 4, badIndex = 5,
    badClass = 6, badSchema = 7
  };
  explicit CArchiveException(int cause, std::string file = {})
      : m_cause(cause), m_strFileName(std::move(file)) {}

  int m_cause;
  std::string m_strFileName;
};

// A failure the user has already been told about.
class CUserException {};

// An automation error: its text, its code and the result it stands for.
class COleDispatchException {
 public:
  COleDispatchException(std::string description, uint16_t code, HRESULT result)
      : m_strDescription(std::move(description)), m_wCode(code), m_scError(result) {}

  std::string m_strDescription;
  uint16_t m_wCode;
  HRESULT m_scError;
};

// The text and code of the automation error that stands for `result`: the system's text when
// it has one, else "IDispatch error #%d" (result minus 0x200) for 0x80040201 to 0x8004FFFF,
// else "Unknown error 0x%0lX"; the code is the result minus 0x200 (low 16 bits) for
// 0x80040200 to 0x8004FFFF, else 0.
COleDispatchException dispatch_exception_of(HRESULT result);
