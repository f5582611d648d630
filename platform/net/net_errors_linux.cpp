// The socket codes are 10000 plus the classic BSD error numbers; Linux numbers
// its errors differently, so each one is looked up here. An errno without a
// socket code passes through unchanged (all of them lie below 10000).
#include <netdb.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/net/net_internal.h"

namespace {

// One table row: a socket code and the system number behind it. Several rows may share a code, and
// a search by code stops at the first row.
struct CodeOf {
  int32_t code;
  int error;
};

// The first row of a code gives its text.
constexpr CodeOf kErrnoCodes[] = {
    {10004, EINTR},        {10009, EBADF},           {10013, EACCES},         {10014, EFAULT},
    {10022, EINVAL},       {10024, EMFILE},          {10024, ENFILE},         {10035, EAGAIN},
    {10036, EINPROGRESS},  {10037, EALREADY},        {10038, ENOTSOCK},       {10039, EDESTADDRREQ},
    {10040, EMSGSIZE},     {10041, EPROTOTYPE},      {10042, ENOPROTOOPT},    {10043, EPROTONOSUPPORT},
    {10044, ESOCKTNOSUPPORT}, {10045, EOPNOTSUPP},   {10046, EPFNOSUPPORT},   {10047, EAFNOSUPPORT},
    {10048, EADDRINUSE},   {10049, EADDRNOTAVAIL},   {10050, ENETDOWN},       {10051, ENETUNREACH},
    {10052, ENETRESET},    {10053, ECONNABORTED},    {10054, ECONNRESET},     {10054, EPIPE},
    {10055, ENOMEM},       {10055, ENOBUFS},         {10056, EISCONN},        {10057, ENOTCONN},
    {10058, ESHUTDOWN},    {10059, ETOOMANYREFS},    {10060, ETIMEDOUT},      {10061, ECONNREFUSED},
    {10062, ELOOP},        {10063, ENAMETOOLONG},    {10064, EHOSTDOWN},      {10065, EHOSTUNREACH},
};

// getaddrinfo results as socket codes. EAI_SYSTEM has no row because NetPosixSetResolverError maps
// it through errno.
constexpr CodeOf kResolverCodes[] = {
    {11001, EAI_NONAME}, {11002, EAI_AGAIN},  {11003, EAI_FAIL},
    {11004, EAI_NODATA}, {11004, EAI_ADDRFAMILY}, {10047, EAI_FAMILY},
    {10055, EAI_MEMORY},
};

// Kept per thread, so a failure on one thread never replaces the code another thread is about to
// read.
thread_local int32_t lastCode = 0;

int32_t CodeOfErrno(int error) {
  // Folds EWOULDBLOCK onto EAGAIN, so both give 10035 even where the two numbers differ.
  if (error == EWOULDBLOCK) error = EAGAIN;
  for (const CodeOf& row : kErrnoCodes) {
    if (row.error == error) return row.code;
  }
  return error;
}

void Copy(const char* text, char* buffer, int32_t size) {
  // snprintf cuts the text to size-1 bytes and ends it with NUL. This holds because callers pass a
  // size of at least 1.
  std::snprintf(buffer, static_cast<size_t>(size), "%s", text);
}

}  // namespace

void NetPosixSetError(int32_t code) { lastCode = code; }

void NetPosixSetErrno(int error) { lastCode = CodeOfErrno(error); }

void NetPosixSetResolverError(int error, int systemError) {
  // The resolver's cause lies in errno. The caller passes it in as systemError, taken right after
  // getaddrinfo.
  if (error == EAI_SYSTEM) {
    NetPosixSetErrno(systemError);
    return;
  }
  for (const CodeOf& row : kResolverCodes) {
    if (row.error == error) {
      lastCode = row.code;
      return;
    }
  }
  lastCode = 11003;  // a failure the resolver does not name
}

int32_t NetPosixLastError() { return lastCode; }

bool NetPosixErrorText(int32_t code, char* buffer, int32_t size) {
  if (!buffer || size < 1) return false;
  // The buffer is left empty on every false return below.
  buffer[0] = 0;
  for (const CodeOf& row : kErrnoCodes) {
    if (row.code == code) {
      // Code 10024 matches the EMFILE row before the ENFILE row, so its text is EMFILE's.
      Copy(strerrordesc_np(row.error), buffer, size);
      return true;
    }
  }
  // Codes 10047 and 10055 already match rows in the errno table, so only codes 11001 to 11004 get
  // resolver text here.
  for (const CodeOf& row : kResolverCodes) {
    if (row.code == code) {
      Copy(gai_strerror(row.error), buffer, size);
      return true;
    }
  }
  // An errno passed through unchanged gets the system's text. strerrordesc_np gives null for a
  // number it does not know, and that ends in false.
  const char* text = code >= 0 && code < 10000 ? strerrordesc_np(code) : nullptr;
  if (!text) return false;
  Copy(text, buffer, size);
  return true;
}
