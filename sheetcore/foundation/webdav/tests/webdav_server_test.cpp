// The plain operations against lighttpd's WebDAV module on the loopback interface.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "testsupport/skip.h"
#include "locators/locator.h"
#include "locators/web_services.h"
#include "webdav/dav_helper.h"

namespace {

const char* kLighttpd = "/usr/sbin/lighttpd";
const char* kModules = "/usr/lib/lighttpd";

int free_port() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(s);
  return ntohs(address.sin_port);
}

bool accepts(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(s);
  return ok;
}

class WebDavServer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kLighttpd) || !std::filesystem::exists(std::string(kModules) + "/mod_webdav.so"))
      TS_SKIP_WITHOUT("lighttpd with mod_webdav");
    char folder[] = "/tmp/ts_webdav_XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    dir_ = folder;
    std::filesystem::create_directories(dir_ + "/root");
    std::filesystem::create_directories(dir_ + "/local");
    port_ = free_port();
    std::ofstream(dir_ + "/lighttpd.conf")
        << "server.document-root = \"" << dir_ << "/root\"\n"
        << "server.bind = \"127.0.0.1\"\nserver.port = " << port_ << "\n"
        << "server.modules = (\"mod_webdav\")\n"
        << "server.errorlog = \"" << dir_ << "/error.log\"\n"
        << "webdav.activate = \"enable\"\nwebdav.is-readonly = \"disable\"\n"
        << "mimetype.assign = (\".html\" => \"text/html\", \".tsd\" => \"application/x-tessary\")\n";
    server_ = ::fork();
    ASSERT_GE(server_, 0);
    if (server_ == 0) {
      ::execl(kLighttpd, kLighttpd, "-D", "-f", (dir_ + "/lighttpd.conf").c_str(), "-m", kModules,
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int i = 0; i < 200 && !accepts(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(accepts(port_)) << "lighttpd did not start";
  }
  void TearDown() override {
    if (server_ > 0) {
      ::kill(server_, SIGTERM);
      ::waitpid(server_, nullptr, 0);
    }
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
    reset_web_services();
    reset_dav_resource_maker();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::string local(const std::string& name, const std::string& text) {
    std::ofstream(dir_ + "/local/" + name) << text;
    return dir_ + "/local/" + name;
  }

  std::string dir_;
  int port_ = 0;
  pid_t server_ = -1;
};

TEST_F(WebDavServer, UploadsTestsReadsPropertiesAndDeletes) {
  DavResource r;
  int opened = -1;
  ASSERT_EQ(r.OpenURL(url("/sheet.tsd"), 0, &opened), S_OK);
  bool exists = true;
  ASSERT_EQ(r.Exists(&exists), S_OK);
  EXPECT_FALSE(exists);
  ASSERT_EQ(r.UploadFile(local("sheet.tsd", "worksheet bytes")), S_OK);
  ASSERT_EQ(r.Exists(&exists), S_OK);
  EXPECT_TRUE(exists);
  std::ifstream stored(dir_ + "/root/sheet.tsd");
  std::string bytes((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "worksheet bytes");
  std::string type;
  ASSERT_EQ(r.GetProperty("content-type", &type), S_OK);
  EXPECT_EQ(type, "application/x-tessary");
  EXPECT_EQ(r.GetProperty("bad name<", &type), E_INVALIDARG);
  ASSERT_EQ(r.Delete(), S_OK);
  ASSERT_EQ(r.Exists(&exists), S_OK);
  EXPECT_FALSE(exists);
  EXPECT_TRUE(FAILED(r.Delete()));
  EXPECT_TRUE(FAILED(r.UploadFile(dir_ + "/local/missing")));
}

TEST_F(WebDavServer, DownloadsIntoALocalCopyAndTellsWhetherItMayBeWritten) {
  DavResource r;
  int opened = -1;
  ASSERT_EQ(r.OpenURL(url("/sheet.tsd"), 0, &opened), S_OK);
  const std::string copy = local("copy.tsd", "old contents that are longer");
  EXPECT_TRUE(FAILED(r.DownloadFile(copy))) << "nothing there yet";
  std::string bytes("TSBODY\0\x01\xff bytes", 16);
  std::ofstream(dir_ + "/root/sheet.tsd", std::ios::binary) << bytes;
  ASSERT_EQ(r.DownloadFile(copy), S_OK);
  std::ifstream in(copy, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), bytes);
  bool writable = false;
  ASSERT_EQ(r.IsWritable(&writable), S_OK);
  EXPECT_TRUE(writable) << "no lock on it";
  EXPECT_TRUE(FAILED(r.DownloadFile(dir_ + "/no such folder/copy.tsd")));
  DavResource unbound;
  EXPECT_TRUE(FAILED(unbound.DownloadFile(copy)));
}

TEST_F(WebDavServer, CollectionsAndFolderCopies) {
  DavResource folder;
  int opened = 0;
  ASSERT_EQ(folder.OpenURL(url("/pages"), 0, &opened), S_OK);
  ASSERT_EQ(folder.CreateCollection(), S_OK);
  EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/root/pages"));
  EXPECT_TRUE(FAILED(folder.CreateCollection()));  // it exists

  local("a.png", "A");
  local("b c.png", "BC");
  std::filesystem::create_directories(dir_ + "/local/skipped");
  DAVHelper::CopyDirToURL(dir_ + "/local", url("/pages"));
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/root/pages/a.png"));
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/root/pages/b c.png"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/root/pages/skipped"));

  EXPECT_THROW(DAVHelper::CopyDirToURL(dir_ + "/no such folder", url("/pages")), DavError);
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/root/pages/a.png"));  // nothing deleted

  std::filesystem::create_directories(dir_ + "/empty");
  DAVHelper::CopyDirToURL(dir_ + "/empty", url("/pages"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/root/pages"));  // deleted, nothing created
}

TEST_F(WebDavServer, WebPlacesLearnTheirContentType) {
  install_web_services_dav();
  local("page.html", "<html></html>");
  DavResource r;
  int opened = 0;
  ASSERT_EQ(r.OpenURL(url("/page.html"), 0, &opened), S_OK);
  ASSERT_EQ(r.UploadFile(dir_ + "/local/page.html"), S_OK);
  std::string type;
  ASSERT_EQ(web_services().content_type(url("/page.html"), type), 1);
  EXPECT_EQ(type, "text/html");
  EXPECT_EQ(web_services().content_type(url("/gone.html"), type), 0);
}

}  // namespace
