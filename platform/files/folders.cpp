/*
 * Folder listing, file times, calendars and whole-file writes, built on the system calls directly;
 * it uses the handle table only to ask whether a file is held or to open one for its time. Writes
 * and closes go through PlatFileWrites, so the test fake reaches them too. A replacement runs
 * Begin, any number of Writes, then Commit or Abandon; PlatFileReplacement carries the open
 * temporary descriptor and both names between the calls, with fd -1 meaning not open.
 */
#include "platform/files/folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/files/files.h"

namespace {

// EINTR is retried; a zero or failed write returns false, so a disk the fake has filled shows as
// false.
bool WriteAll(int fd, const void* data, int64_t size) {
  const char* in = static_cast<const char*>(data);
  int64_t done = 0;
  while (done < size) {
    int64_t n = PlatFileWrites().write(fd, in + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

// tm counts years from 1900 and months from 0, so both are shifted: tm_mon 11 becomes month 12.
PlatCalendar CalendarOf(const struct tm& t) {
  return PlatCalendar{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// A new file beside path, named path + "." + six letters, made only where
// nothing stands, with the default permissions; its name goes to temp.
int CreateBeside(const std::string& path, std::string& temp) {
  // Shared by all threads; fetch_add gives concurrent calls different values.
  static std::atomic<uint32_t> serial{0};
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The process id is shifted into the high 32 bits and mixed with the nanoseconds.
  uint64_t seed = uint64_t(now.tv_nsec) ^ uint64_t(getpid()) << 32;
  for (int attempt = 0; attempt < 100; ++attempt) {
    uint64_t v = seed + 0x9E3779B97F4A7C15ull * (serial.fetch_add(1) + 1);
    temp = path + ".";
    // Six base-36 characters, lowest digit first: v = 37 gives "110000".
    for (int k = 0; k < 6; ++k, v /= 36) temp += "0123456789abcdefghijklmnopqrstuvwxyz"[v % 36];
    // O_EXCL with O_NOFOLLOW fails on any existing name, a link included, instead of opening it.
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Only a name collision is retried; any other failure returns -1 at once, as do 100
    // collisions.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

// Appends to entries without clearing them; an empty name lists the current folder. Links and
// entries of unknown type are stat'ed relative to the open folder, following links, and a failed
// fstatat leaves isFolder false.
bool PlatFolderList(const char* folder, std::vector<PlatFolderEntry>& entries) {
  std::string path = PlatSystemPath(folder);
  DIR* dir = opendir(path.empty() ? "." : path.c_str());
  if (!dir) return false;
  int dirFd = dirfd(dir);
  while (dirent* e = readdir(dir)) {
    PlatFolderEntry entry;
    entry.name = e->d_name;
    struct stat st;
    if (e->d_type == DT_DIR) entry.isFolder = true;
    else if ((e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) && fstatat(dirFd, e->d_name, &st, 0) == 0)
      entry.isFolder = S_ISDIR(st.st_mode);
    entries.push_back(std::move(entry));
  }
  closedir(dir);
  return true;
}

bool PlatFolderCreate(const char* name) {
  std::string path = PlatSystemPath(name);
  // The umask is taken off the 0777.
  return !path.empty() && mkdir(path.c_str(), 0777) == 0;
}

bool PlatFileModifiedTime(const char* name, int64_t& seconds) {
  // Opened as the system opens a file for reading: no folder, no file that a
  // stream of this process holds.
  PlatFileHandle handle = PlatFileOpenRead(name);
  if (!handle) return false;
  struct stat st;
  bool ok = stat(PlatSystemPath(name).c_str(), &st) == 0;
  PlatFileClose(handle);
  // seconds is left untouched on failure.
  if (ok) seconds = int64_t(st.st_mtime);
  return ok;
}

bool PlatLocalCalendar(int64_t seconds, PlatCalendar& out) {
  time_t t = time_t(seconds);
  struct tm local;
  // On failure out is left as it was.
  if (!localtime_r(&t, &local)) return false;
  out = CalendarOf(local);
  return true;
}

bool PlatUtcCalendar(int64_t seconds, PlatCalendar& out) {
  time_t t = time_t(seconds);
  struct tm utc;
  if (!gmtime_r(&t, &utc)) return false;
  out = CalendarOf(utc);
  return true;
}

int64_t PlatCalendarNow() { return int64_t(time(nullptr)); }

// The file is made by this call, so a failed write or close removes it; the close result counts
// even when every byte was written.
bool PlatFileWriteNew(const char* name, const void* data, int64_t size) {
  std::string path = PlatSystemPath(name);
  if (path.empty()) return false;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, data, size);
  ok = PlatFileWrites().close(fd) == 0 && ok;
  if (!ok) unlink(path.c_str());
  return ok;
}

bool PlatFileWriteReplace(const char* name, const void* data, int64_t size) {
  PlatFileReplacement replacement;
  if (!PlatFileReplaceBegin(name, replacement)) return false;
  if (!PlatFileReplaceWrite(replacement, data, size)) {
    PlatFileReplaceAbandon(replacement);
    return false;
  }
  // The one-call form always commits durably.
  return PlatFileReplaceCommit(replacement, true);
}

bool PlatFileReplaceBegin(const char* name, PlatFileReplacement& replacement) {
  // Clears whatever the struct still held, so reusing it leaves no descriptor open.
  PlatFileReplaceAbandon(replacement);
  std::string path = PlatSystemPath(name);
  if (path.empty() || PlatFileIsHeld(path.c_str())) return false;
  struct stat old;
  // A link or any other non-regular entry counts as no file, so no permissions are copied and the
  // rename replaces the entry itself.
  const bool hadFile = lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // A read-only file stays, as it does for every creation over it.
  if (hadFile && !(old.st_mode & S_IWUSR)) return false;
  std::string temp;
  const int fd = CreateBeside(path, temp);
  if (fd < 0) return false;
  // A new file gets the default permissions, which the system applies at
  // creation (the umask is never changed to be read); a replaced one keeps its own.
  if (hadFile && fchmod(fd, old.st_mode & 07777) != 0) {
    // The close result is ignored, since the temporary file is deleted anyway.
    PlatFileWrites().close(fd);
    unlink(temp.c_str());
    return false;
  }
  replacement.fd = fd;
  replacement.path = std::move(path);
  replacement.temp = std::move(temp);
  return true;
}

bool PlatFileReplaceWrite(PlatFileReplacement& replacement, const void* data, int64_t size) {
  return replacement.fd >= 0 && WriteAll(replacement.fd, data, size);
}

bool PlatFileReplaceCommit(PlatFileReplacement& replacement, bool durable) {
  if (replacement.fd < 0) return false;
  // fsync only when durable; the close still runs when it fails, so the descriptor is always
  // released.
  bool ok = !durable || fsync(replacement.fd) == 0;
  ok = PlatFileWrites().close(replacement.fd) == 0 && ok;
  // Cleared before the rename, so no later path closes the descriptor a second time.
  replacement.fd = -1;
  const char* path = replacement.path.c_str();
  struct stat there;
  // rmdir only succeeds on an empty folder; any other folder makes the commit fail.
  if (ok && lstat(path, &there) == 0 && S_ISDIR(there.st_mode)) ok = rmdir(path) == 0;
  if (ok) ok = rename(replacement.temp.c_str(), path) == 0;
  // On any failure the temporary file goes and the target stays as it was.
  if (!ok) unlink(replacement.temp.c_str());
  replacement = PlatFileReplacement{};
  return ok;
}

void PlatFileReplaceAbandon(PlatFileReplacement& replacement) {
  // The temporary name is only set together with an open descriptor, so fd -1 leaves nothing to
  // remove.
  if (replacement.fd >= 0) {
    PlatFileWrites().close(replacement.fd);
    unlink(replacement.temp.c_str());
  }
  replacement = PlatFileReplacement{};
}
