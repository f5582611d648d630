// Any bytes as an HTTP server's response, fetched by the client into a file
// and a buffer at once, and into a text. The sockets are a script: byte 0
// gives the text's maximum, byte 1 seeds the sizes of the pieces the reads
// return (with "nothing yet" between some of them) and, by its top bit,
// whether the connection ends with a reset instead of a close; the rest is
// the response. Checked on every input: a transfer that ended well left the
// body whole in the file, the buffer and the text hold its start up to the
// first zero byte, and a reset never counts as a transfer that ended well.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "network/http/http_get.h"
#include "network/sockets/socket_layer.h"
#include "platform/net/net.h"

namespace {

struct Script {
  const uint8_t* response = nullptr;
  size_t size = 0, at = 0;
  uint32_t seed = 0;
  bool reset = false;
  bool waiting = false;  // the last read said "nothing yet"
  int32_t error = 0;
} script;

uint32_t Next() {
  script.seed = script.seed * 1103515245u + 12345u;
  return script.seed >> 16;
}

int32_t Fail(int32_t code) {
  script.error = code;
  return -1;
}

int32_t Done(int32_t result) {
  script.error = 0;
  return result;
}

int32_t Open(int32_t, bool) { return Done(900); }
int32_t Connect(int32_t, const PlatNetAddress&) { return Done(0); }
int32_t Close(int32_t) { return Done(0); }
int32_t SetBlocking(int32_t, bool) { return Done(0); }
int32_t Wait(int32_t, bool, int32_t) { return Done(1); }
int32_t Send(int32_t, const uint8_t*, int32_t length, const PlatNetAddress*) { return Done(length); }
// Every name is the loopback address.
int32_t Lookup(const char*, int32_t family, PlatNetAddress* out, int32_t max) {
  if (max < 1) return Done(0);
  *out = PlatNetAddress{};
  out->family = family;
  out->bytes[0] = 127;
  out->bytes[3] = 1;
  return Done(1);
}
int32_t LastError() { return script.error; }

int32_t Receive(int32_t, uint8_t* buffer, int32_t length, PlatNetAddress*) {
  if (script.at == script.size) {
    return script.reset ? Fail(kNetErrorReset) : Done(0);
  }
  if (!script.waiting && Next() % 4 == 0) {
    script.waiting = true;
    return Fail(kNetErrorWouldBlock);
  }
  script.waiting = false;
  size_t n = 1 + Next() % 300;
  if (n > script.size - script.at) n = script.size - script.at;
  if (n > static_cast<size_t>(length)) n = static_cast<size_t>(length);
  std::memcpy(buffer, script.response + script.at, n);
  script.at += n;
  return Done(static_cast<int32_t>(n));
}

PlatNetBackend scripted;

void Play(const uint8_t* response, size_t size, uint8_t seed) {
  script = Script{response, size, 0, seed, (seed & 0x80) != 0, false, 0};
}

// The body as a plain reading of the whole response gives it: everything
// after the first two line feeds with only carriage returns between them.
std::string BodyOf(const uint8_t* response, size_t size) {
  int row = 0;
  for (size_t i = 0; i < size; ++i) {
    if (response[i] == '\n' && ++row == 2) {
      return std::string(reinterpret_cast<const char*>(response) + i + 1, size - i - 1);
    }
    if (response[i] != '\n' && response[i] != '\r') row = 0;
  }
  return std::string();
}

std::string FileBytes(const std::string& path) {
  std::string bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char piece[4096];
    size_t n;
    while ((n = std::fread(piece, 1, sizeof piece, f)) > 0) bytes.append(piece, n);
    std::fclose(f);
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzQuietEngine();
  scripted = PlatNetPosix();
  scripted.open = Open;
  scripted.connect = Connect;
  scripted.close = Close;
  scripted.setBlocking = SetBlocking;
  scripted.wait = Wait;
  scripted.send = Send;
  scripted.receive = Receive;
  scripted.lookup = Lookup;
  scripted.lastError = LastError;
  PlatNetSetBackend(&scripted);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t maximum = data[0];
  const uint8_t seed = data[1];
  const uint8_t* response = data + 2;
  const size_t length = size - 2;
  const std::string body = BodyOf(response, length);
  const std::string text = body.substr(0, std::min<size_t>(body.size(), maximum)).c_str();
  const std::string path = FuzzTempPath("http_body.bin");
  std::remove(path.c_str());

  Play(response, length, seed);
  char buffer[257];
  const int32_t ok = HttpGet("fuzz.host", "/", 80, path.c_str(), buffer, maximum + 1, 1000);
  FuzzCheck(ok == (script.reset ? 0 : 1), "a transfer ends well exactly when the connection closes");
  FuzzCheck(ok ? FileBytes(path) == body : FileBytes(path).empty(), "the file holds the whole body, or nothing");
  FuzzCheck(!ok || buffer == text, "the buffer holds the body's text");

  Play(response, length, seed);
  const DynString got = HttpGetToString(DynString("fuzz.host"), DynString("/"), 80, maximum, 1000);
  const std::string gotText(got.data, got.length);
  FuzzCheck(script.reset && gotText.size() < text.size() ? text.compare(0, gotText.size(), gotText) == 0
                                                        : gotText == text,
            "the text is the body's, or its start after a reset");
  FuzzCheck(SockStartupCount() == 0, "the socket layer is released");
  std::remove(path.c_str());
  return 0;
}
