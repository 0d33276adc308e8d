// A page whose server never answers ends the import as a failure within the time limit.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "import_fixture.h"

namespace htmlimport_test {
namespace {

// Accepts connections and never answers until it is dropped.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 4) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
      return;
    port_ = ntohs(a.sin_port);
  }
  ~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST_F(ImportTest, AStalledPageFailsWithinTheTimeLimit) {
  SilentServer server;
  ASSERT_NE(server.port(), 0);
  html_load_limits().fetch_seconds = 1;
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/sheet.htm";
  const auto begun = std::chrono::steady_clock::now();
  EXPECT_EQ(import_from(url.c_str(), nullptr), E_FAIL);
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(10));
  EXPECT_TRUE(reported("could not be fetched in time"));
  EXPECT_TRUE(regions().empty());
}

}  // namespace
}  // namespace htmlimport_test
