/*
 * Wraps the real write and close for tests: writes are cut to the space left and fail with ENOSPC
 * once none remains, closes can fail after really closing, and counters record each outcome.
 */
#include "platform/files/files_fake.h"

#include <cerrno>

namespace {

FileWriteFake* g_fake = nullptr;

int64_t FakeWrite(int32_t fd, const void* data, int64_t count) {
  // With spaceLeft 4 and count 10, four bytes are written; the next write fails.
  const int64_t fits = count < g_fake->spaceLeft ? count : g_fake->spaceLeft;
  if (fits <= 0 && count > 0) {
    ++g_fake->failedWrites;
    errno = ENOSPC;
    return -1;
  }
  const int64_t n = PlatFileWritesPosix().write(fd, data, fits);
  if (n > 0) {
    g_fake->spaceLeft -= n;
    g_fake->written += n;
  }
  return n;
}

int32_t FakeClose(int32_t fd) {
  const int32_t result = PlatFileWritesPosix().close(fd);
  if (!g_fake->closeFails) return result;
  ++g_fake->failedCloses;
  errno = EIO;
  return -1;
}

const PlatFileWriteBackend kFake = {
    .write = FakeWrite,
    .close = FakeClose,
};

}  // namespace

void FileWriteFakeInstall(FileWriteFake* fake) {
  g_fake = fake;
  PlatFileWritesSetBackend(&kFake);
}

void FileWriteFakeRemove() {
  PlatFileWritesSetBackend(nullptr);
  g_fake = nullptr;
}
