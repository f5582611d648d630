// Where the HTTP client's body goes: a file that replaces the named one only
// when the transfer ended well, a caller's fixed buffer, or a text that grows
// up to a maximum.
#pragma once
#include <cstdint>

#include "network/http/http_transfer_internal.h"
#include "platform/files/folders.h"
#include "runtime/system/system_name.h"
#include "values/text/dyn_string.h"

// The body goes to a temporary file beside the named one. It is removed on
// every way out but Finish(true), which puts it in the named file's place
// (a folder of that name removed first, stepping out of it when it is the
// current one).
class HttpFileTarget {
 public:
  HttpFileTarget() = default;
  HttpFileTarget(const HttpFileTarget&) = delete;
  HttpFileTarget& operator=(const HttpFileTarget&) = delete;
  ~HttpFileTarget();

  // False for a memory-file name, an empty name or one over 1023 bytes, and
  // where the file could not be made (a missing folder, a read-only file, a
  // file a stream holds).
  bool Open(const char* name);
  bool Write(const char* bytes, int32_t count);
  // Puts the file in place when the transfer went well, else removes it;
  // true when the file is in place.
  bool Finish(bool transferred);

 private:
  SystemName name_{};
  PlatFileReplacement replacement_;
};

// A caller's buffer of `size` bytes counting the terminating zero, filled as
// text: a zero byte in the body ends the text and the places after it are
// zeros, and the count runs on as if they were bytes of the body.
class HttpBufferTarget {
 public:
  HttpBufferTarget(char* buffer, int32_t size);
  void Take(const char* bytes, int32_t count);
  bool Full() const { return remaining_ <= 1; }

 private:
  char* at_;
  int32_t remaining_;
};

// The first maxLength bytes of the body, as text up to the first zero byte.
// The text grows with what arrives, never past that.
class HttpTextTarget : public HttpBodySink {
 public:
  HttpTextTarget(DynString& text, int32_t maxLength);
  HttpPiece Take(const char* bytes, int32_t count) override;

 private:
  DynString& text_;
  uint32_t limit_;
  uint32_t counted_ = 0;
  bool cut_ = false;  // a zero byte came: the text ends there
};
