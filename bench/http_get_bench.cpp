// A 64 MiB body from a loopback server, fetched by the HTTP client into a
// file (HttpGetToFile) and into a text (HttpGetToString), against the
// command-line tool curl writing the same body to a file (curl -o), in
// turns, from the same server in the same run; each figure is the median of
// its turns. curl's time includes starting its process. Ratios: file_over_curl and string_over_curl (throughput, the
// client's over curl's); the goal for both is at least 0.8.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "network/http/http_get.h"
#include "platform/files/folders.h"
#include "platform/programs/programs.h"
#include "tests/support/loopback.h"

namespace {

constexpr int64_t kBodySize = 64LL * 1024 * 1024;

// Answers every connection with the same 64 MiB body, one connection at a time.
class BodyServer {
 public:
  BodyServer() : body_(kBodySize, 'b') {
    listener_ = LoopbackListener(4, &port_);
    header_ = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
              std::to_string(kBodySize) + "\r\nConnection: close\r\n\r\n";
    thread_ = std::thread([this] { Serve(); });
  }
  ~BodyServer() {
    stop_ = true;
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
  }
  uint16_t port() const { return port_; }

 private:
  void Serve() {
    while (!stop_) {
      const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) return;
      std::string request;
      char piece[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = recv(fd, piece, sizeof piece, 0);
        if (n <= 0) break;
        request.append(piece, static_cast<size_t>(n));
      }
      if (SendAll(fd, header_.data(), header_.size())) SendAll(fd, body_.data(), body_.size());
      shutdown(fd, SHUT_WR);
      // The client's close ends the connection, so none of the body is cut off.
      while (recv(fd, piece, sizeof piece, 0) > 0) {
      }
      close(fd);
    }
  }
  static bool SendAll(int fd, const char* bytes, size_t size) {
    for (size_t sent = 0; sent < size;) {
      const ssize_t n = send(fd, bytes + sent, size - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }

  std::string body_;
  std::string header_;
  int listener_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

std::string TempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

int64_t FileSize(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return -1;
  std::fseek(f, 0, SEEK_END);
  const int64_t size = std::ftell(f);
  std::fclose(f);
  return size;
}

template <typename Fetch>
double Seconds(Fetch&& fetch) {
  const auto start = std::chrono::steady_clock::now();
  fetch();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The middle of the timed turns: one turn slowed by the machine's other work
// moves it little.
double Median(std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  const size_t n = seconds.size();
  return n == 0 ? 0 : n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2;
}

void BM_HttpGet64MiB(benchmark::State& state) {
  BodyServer server;
  const std::string ours = TempFolder() + "/vt_http_bench_client.bin";
  const std::string theirs = TempFolder() + "/vt_http_bench_curl.bin";
  const std::string curl =
      "curl -s -o " + theirs + " http://127.0.0.1:" + std::to_string(server.port()) + "/body.bin";
  const DynString host("127.0.0.1"), path("/body.bin"), file(ours.c_str());
  std::vector<double> toFile, toString, byCurl;
  bool failed = server.port() == 0;
  for (auto _ : state) {
    uint32_t code = 1;
    byCurl.push_back(Seconds([&] { failed |= !PlatPrograms().start(curl.c_str(), true, &code) || code != 0; }));
    failed |= FileSize(theirs) != kBodySize;
    toFile.push_back(Seconds([&] { failed |= HttpGetToFile(host, path, server.port(), file, 5000) != 1; }));
    failed |= FileSize(ours) != kBodySize;
    toString.push_back(Seconds([&] {
      const DynString text = HttpGetToString(host, path, server.port(), int32_t(kBodySize) + 1, 5000);
      failed |= text.length != kBodySize;
    }));
  }
  std::remove(ours.c_str());
  std::remove(theirs.c_str());
  if (failed) state.SkipWithError("a transfer failed (is curl installed?)");
  const double mib = double(kBodySize) / (1024.0 * 1024.0);
  const double fileS = Median(toFile), textS = Median(toString), curlS = Median(byCurl);
  state.counters["file_MiB_per_s"] = mib / fileS;
  state.counters["string_MiB_per_s"] = mib / textS;
  state.counters["curl_MiB_per_s"] = mib / curlS;
  state.counters["file_over_curl"] = curlS / fileS;
  state.counters["string_over_curl"] = curlS / textS;
}
BENCHMARK(BM_HttpGet64MiB)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
