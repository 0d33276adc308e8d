// The words of an e-book's web page as its word index lists them: the text outside tags (and
// outside scripts and styles), character references read, split at everything but letters and
// digits, in lower case, each once and sorted; words shorter than three characters and plain
// numbers left out. Letters beyond ASCII count as letters (UTF-8 or Windows-1252 alike).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rc {

std::vector<std::string> html_page_words(std::string_view html);

// The lines of the index text for one page's words ("word|region|page"), as the index builder
// reads them.
std::vector<std::string> page_index_lines(const std::vector<std::string>& words, int region, const std::string& page);

}  // namespace rc
