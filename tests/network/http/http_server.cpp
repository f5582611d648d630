/*
 * Runs a one-connection scripted server on its own thread. The constructor opens a stop pipe and a
 * loopback listener, then starts Serve, which accepts one client, collects the request up to its
 * empty line and plays the script. Every wait goes through Readable, so one byte written to the
 * pipe by StopAndTellConnected, which the destructor also calls, ends the thread early. request_
 * and connected_ are written only by that thread and read only after joining it.
 */
#include "tests/network/http/http_server.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "tests/support/loopback.h"

namespace {

// No step of a test waits longer than this for the client.
constexpr int kPatienceMs = 20000;

// Stops quietly on a failed send. MSG_NOSIGNAL keeps a client that has gone from raising SIGPIPE.
void SendAll(int fd, const std::string& bytes) {
  for (size_t sent = 0; sent < bytes.size();) {
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

bool ScriptedServer::Readable(int fd, int ms) const {
  pollfd p[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
  // True only while the pipe is empty. Once the stop byte is written, every wait fails, even when
  // the client has data.
  return poll(p, 2, ms) > 0 && p[1].revents == 0;
}

ScriptedServer::ScriptedServer(std::vector<ServerStep> script) : script_(std::move(script)) {
  if (pipe2(stop_, O_CLOEXEC) != 0) return;
  listener_ = LoopbackListener(4, &port_);
  thread_ = std::thread([this] { Serve(); });
}

ScriptedServer::~ScriptedServer() {
  StopAndTellConnected();
  close(listener_);
  close(stop_[0]);
  close(stop_[1]);
}

std::string ScriptedServer::Request() {
  if (thread_.joinable()) thread_.join();
  return request_;
}

bool ScriptedServer::StopAndTellConnected() {
  if (thread_.joinable()) {
    [[maybe_unused]] const ssize_t n = write(stop_[1], "", 1);
    thread_.join();
  }
  return connected_;
}

void ScriptedServer::Serve() {
  // A port of zero means no listener came up, so there is nothing to serve.
  if (port_ == 0 || !Readable(listener_, kPatienceMs)) return;
  const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  connected_ = true;
  char piece[4096];
  // Reading stops at the first CR LF CR LF. Bytes after it that came in the same read stay in
  // request_.
  while (request_.find("\r\n\r\n") == std::string::npos && Readable(fd, kPatienceMs)) {
    const ssize_t n = recv(fd, piece, sizeof piece, 0);
    if (n <= 0) break;
    request_.append(piece, static_cast<size_t>(n));
  }
  bool closeInOrder = true;
  for (const ServerStep& step : script_) {
    if (step.kind == ServerStep::Send) {
      SendAll(fd, step.bytes);
    } else if (step.kind == ServerStep::Pause) {
      std::this_thread::sleep_for(std::chrono::milliseconds(step.ms));
    } else if (step.kind == ServerStep::Reset) {
      // Linger on with a zero time makes close send a reset. Skipping the shutdown keeps an
      // orderly end from going first.
      const linger abort{1, 0};
      setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
      closeInOrder = false;
    } else {
      // Until the client gives up and closes its end.
      while (Readable(fd, kPatienceMs) && recv(fd, piece, sizeof piece, 0) > 0) {
      }
    }
  }
  // An orderly end: the client sees end of data before the socket closes.
  if (closeInOrder) shutdown(fd, SHUT_WR);
  close(fd);
}
