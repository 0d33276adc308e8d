// Several web resources fetched side by side (the pictures of a page): each transfer on a
// thread of its own, all in one transfer section while the calling thread polls it, so the
// window stays answered and an interruption of the section (Esc, a page's time limit) ends
// them all at once. http and https only, each download bounded as one fetch is.
#pragma once

#include <string>
#include <vector>

struct WebFetch {
  std::string url;
  std::string bytes;  // the resource's bytes when fetched
  bool fetched = false;
};

void web_get_all(std::vector<WebFetch>& fetches);
