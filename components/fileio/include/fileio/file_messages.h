// The numbered texts of the file components: error messages, format descriptions, list
// entries and titles.
#pragma once

#include <string>

namespace fileio {

// Message ids the filters set and the components show.
enum FileMessage : int {
  kMsgOverwrite = 7,
  kMsgNoFileName = 103,
  kMsgNoFormat = 104,
  kMsgUnsupportedFormat = 106,
  kMsgCannotStore = 107,
  kMsgCannotOpen = 108,
  kMsgNoData = 109,
  kMsgReadFailed = 110,
  kMsgWriteFailed = 111,
  kMsgCannotCreate = 112,
  kMsgNoLibrary = 113,
  kMsgRowRange = 116,
  kMsgColumnRange = 117,
  kMsgNotReplaced = 119,
};

// The text of a message id; empty for an id without one.
std::string MessageText(int id);
// The text with every "%1" replaced by `first` and every "%2" by `second`.
std::string FormatMessage(int id, const std::string& first, const std::string& second = {});

}  // namespace fileio
