// What web places need of the library's later services: the content type of a web resource
// (the WebDAV component). The default knows none.
#pragma once

#include <string>

struct WebServices {
  // 1 with the "content-type" property of the URL, 0 when it cannot be had.
  int (*content_type)(const std::string& url, std::string& type);
};

const WebServices& web_services();
void set_web_services(const WebServices& services);
void reset_web_services();
