// A loopback HTTP/1.1 server for the transfer tests: one connection at a time, answers from a
// handler, "Connection: close" on every answer.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// A socket listening on a free loopback port; its port number in `port`.
inline int loopback_listener(int& port) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::listen(listener, 8);
  socklen_t size = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
  port = ntohs(address.sin_port);
  return listener;
}

struct HttpAnswer {
  int status = 200;
  std::string body;
  std::string headers;  // extra header lines, each ending in CR LF
};

class TinyHttpServer {
 public:
  using Handler = std::function<HttpAnswer(const std::string& method, const std::string& path, const std::string& body)>;

  explicit TinyHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = loopback_listener(port_);
    thread_ = std::thread([this] { serve(); });
  }
  ~TinyHttpServer() {
    stop_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  void serve() {
    while (!stop_) {
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      handle(client);
      ::close(client);
    }
  }

  void handle(int client) {
    std::string request;
    char buffer[4096];
    size_t header_end;
    while ((header_end = request.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<size_t>(n));
    }
    const std::string head = request.substr(0, header_end);
    std::string body = request.substr(header_end + 4);
    size_t content_length = 0;
    for (const char* name : {"Content-Length: ", "content-length: "}) {
      const size_t at = head.find(name);
      if (at != std::string::npos) content_length = std::stoul(head.substr(at + std::string(name).size()));
    }
    while (body.size() < content_length) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      body.append(buffer, static_cast<size_t>(n));
    }
    const size_t space = head.find(' ');
    const std::string method = head.substr(0, space);
    const std::string path = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
    const HttpAnswer answer = handler_(method, path, body);
    std::string out = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\nContent-Length: " +
                      std::to_string(answer.body.size()) + "\r\nConnection: close\r\n" + answer.headers + "\r\n" +
                      answer.body;
    size_t sent = 0;
    while (sent < out.size()) {
      const ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
  }

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A loopback server that takes every connection and then stalls: it sends nothing, or only an
// answer's header announcing a body that never comes. Connections stay open until it ends.
class StalledHttpServer {
 public:
  enum class Stall { before_answer, after_header };

  explicit StalledHttpServer(Stall stall) : stall_(stall) {
    listener_ = loopback_listener(port_);
    thread_ = std::thread([this] { serve(); });
  }
  ~StalledHttpServer() {
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
    for (const int client : clients_) ::close(client);
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int connections() const { return accepted_.load(); }

 private:
  void serve() {
    for (;;) {
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      clients_.push_back(client);
      ++accepted_;
      if (stall_ == Stall::after_header) {
        static const char kHead[] = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nP5";
        ::send(client, kHead, sizeof kHead - 1, MSG_NOSIGNAL);
      }
    }
  }

  Stall stall_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<int> accepted_{0};
  std::vector<int> clients_;  // touched by the serving thread until it is joined
  std::thread thread_;
};
