// A scripted HTTP server on loopback for the client's tests: it listens on a
// port the system picks, accepts one connection, reads the request up to its
// empty line, then plays its script step by step and closes (in good order,
// or with a reset, or not at all until the client goes).
#pragma once
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

struct ServerStep {
  enum Kind { Send, Pause, Reset, Stall } kind;
  std::string bytes;  // Send
  int ms = 0;         // Pause
};

inline ServerStep Send(std::string bytes) { return {ServerStep::Send, std::move(bytes), 0}; }
// A pause between writes, so the client reads them apart.
inline ServerStep Pause(int ms) { return {ServerStep::Pause, {}, ms}; }
// Ends the connection with a reset instead of an orderly close.
inline ServerStep Reset() { return {ServerStep::Reset, {}, 0}; }
// Keeps the connection open, sending nothing, until the client closes it.
inline ServerStep Stall() { return {ServerStep::Stall, {}, 0}; }

class ScriptedServer {
 public:
  explicit ScriptedServer(std::vector<ServerStep> script);
  ~ScriptedServer();
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  uint16_t port() const { return port_; }
  // Waits for the connection to end; the request bytes as they came.
  std::string Request();
  // Stops waiting for a client that has not come; whether one connected.
  bool StopAndTellConnected();

 private:
  void Serve();

  std::vector<ServerStep> script_;
  bool Readable(int fd, int ms) const;

  int listener_ = -1;
  int stop_[2] = {-1, -1};  // a byte in this pipe ends every wait
  uint16_t port_ = 0;
  std::string request_;
  bool connected_ = false;
  std::thread thread_;
};
