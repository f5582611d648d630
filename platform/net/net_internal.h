// The pieces the files of the BSD sockets backend share: the per-thread last
// error with errno and the resolver's codes mapped to the socket codes the
// engine interprets, and the name look-ups.
#pragma once
#include <cstdint>

#include "platform/net/net.h"

struct pollfd;

// Stores the code as this thread's last error.
void NetPosixSetError(int32_t code);
// Maps errno, or a getaddrinfo result (with errno for EAI_SYSTEM), and stores it.
void NetPosixSetErrno(int error);
void NetPosixSetResolverError(int error, int systemError);

int32_t NetPosixLastError();
bool NetPosixErrorText(int32_t code, char* buffer, int32_t size);

int32_t NetPosixHostName(char* buffer, int32_t size);
int32_t NetPosixLookup(const char* name, int32_t family, PlatNetAddress* out, int32_t max);

// poll for up to timeoutMs, the wait kept whole across interruptions: the
// count of ready descriptors, 0 or -1 (errno kept).
int NetPosixPoll(pollfd* fds, unsigned long count, int32_t timeoutMs);
// The many-socket wait and the wake-up.
int32_t NetPosixWaitMany(PlatNetWaitItem* items, int32_t count, int32_t wake, int32_t timeoutMs);
int32_t NetPosixWakeOpen();
void NetPosixWakeSignal(int32_t wake);
void NetPosixWakeClose(int32_t wake);
