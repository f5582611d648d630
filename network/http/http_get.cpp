/*
 * Runs an HTTP GET through HttpTransfer into a file, a caller's buffer, both, or a string. HttpGet
 * checks host and path, opens the file and joins the targets in one sink. The file's Finish is
 * told the transfer's outcome and decides the result.
 */
#include "network/http/http_get.h"

#include "network/http/http_request_internal.h"
#include "network/http/http_targets_internal.h"
#include "network/http/http_transfer_internal.h"
#include "network/sockets/socket_layer.h"

namespace {

// HttpGet's targets side by side: the file takes every piece; the buffer
// takes what fits and, when it is the only target, ends the transfer once full.
class FileAndBuffer : public HttpBodySink {
 public:
  FileAndBuffer(HttpFileTarget* file, HttpBufferTarget* buffer) : file_(file), buffer_(buffer) {}

  HttpPiece Take(const char* bytes, int32_t count) override {
    // A piece the disk did not take would leave a file cut short.
    if (file_ && !file_->Write(bytes, count)) return HttpPiece::Failed;
    if (!buffer_) return HttpPiece::More;
    buffer_->Take(bytes, count);
    return !file_ && buffer_->Full() ? HttpPiece::Enough : HttpPiece::More;
  }

 private:
  HttpFileTarget* file_;
  HttpBufferTarget* buffer_;
};

bool FitsRequest(const char* host, const char* path) {
  // A null host or path is checked as an empty string; a refusal sets the socket layer's last
  // error to kNetErrorInvalid.
  if (HttpFitsRequestLine(host ? host : "") && HttpFitsRequestLine(path ? path : "")) return true;
  SockSetLastError(kNetErrorInvalid);
  return false;
}

}  // namespace

int32_t HttpGet(const char* host, const char* path, uint16_t port, const char* fileName, char* buffer,
                int32_t bufferSize, int32_t timeoutMs) {
  if (!FitsRequest(host, path)) return 0;
  HttpFileTarget file;
  if (fileName && !file.Open(fileName)) return 0;
  HttpBufferTarget text(buffer, bufferSize);
  // A null buffer or a size of 0 or less is left out; with no fileName either, the sink keeps
  // nothing and every piece returns More.
  FileAndBuffer sink(fileName ? &file : nullptr, buffer && bufferSize > 0 ? &text : nullptr);
  const bool transferred = HttpTransfer(host, path, port, timeoutMs, sink) == 1;
  // Without a file the result is the transfer's alone.
  if (!fileName) return transferred ? 1 : 0;
  return file.Finish(transferred) ? 1 : 0;
}

int32_t HttpGetToFile(const DynString& host, const DynString& path, uint16_t port, const DynString& fileName,
                      int32_t timeoutMs) {
  return HttpGet(host.data, path.data, port, fileName.data, nullptr, 0, timeoutMs);
}

DynString HttpGetToString(const DynString& host, const DynString& path, uint16_t port, int32_t maxLength,
                          int32_t timeoutMs) {
  DynString text;
  if (!FitsRequest(host.data, path.data)) return text;
  HttpTextTarget target(text, maxLength);
  // HttpTransfer's result is not used; the string is empty only when the request line did not fit.
  HttpTransfer(host.data, path.data, port, timeoutMs, target);
  return text;
}
