#include <gtest/gtest.h>

#include <string>

#include "webdav/dav_resource.h"

namespace {

std::string propstat(const std::string& prop, const std::string& status) {
  return "<D:propstat><D:prop>" + prop + "</D:prop><D:status>HTTP/1.1 " + status + "</D:status></D:propstat>";
}

std::string answer(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<D:multistatus xmlns:D=\"DAV:\"><D:response>"
         "<D:href>/a.tsd</D:href>" + body + "</D:response></D:multistatus>";
}

TEST(PropfindAnswers, TheFirstPropstatWithStatus200Counts) {
  const struct {
    std::string text;
    bool found;
    const char* value;
  } cases[] = {
      {answer(propstat("<D:getcontenttype>text/html</D:getcontenttype>", "200 OK")), true, "text/html"},
      {answer(propstat("<D:getcontenttype/>", "404 Not Found") +
              propstat("<D:getcontenttype>\n  application/x-tessary  </D:getcontenttype>", "200 OK")),
       true, "application/x-tessary"},
      {answer(propstat("<D:getcontenttype>text/html</D:getcontenttype>", "404 Not Found")), false, ""},
      {answer(propstat("<lp1:getcontenttype xmlns:lp1=\"DAV:\">a&amp;b&lt;&#65;&#x42;</lp1:getcontenttype>", "200 OK")),
       true, "a&b<AB"},
      {answer(propstat("<D:getcontenttype><![CDATA[x<y]]></D:getcontenttype>", "200 OK")), true, "x<y"},
      {answer(propstat("<D:getcontenttype/>", "200 OK")), true, ""},
      {answer(propstat("<D:displayname>x</D:displayname>", "200 OK")), false, ""},
      {"<D:propstat><D:prop><D:getcontenttype>cut", false, ""},
      {"", false, ""},
      {"<getcontenttype>outside any propstat</getcontenttype>", false, ""},
  };
  for (const auto& c : cases) {
    std::string value = "unchanged";
    EXPECT_EQ(propfind_property(c.text, "getcontenttype", value), c.found) << c.text;
    EXPECT_EQ(value, c.found ? c.value : "unchanged") << c.text;
  }
}

}  // namespace
