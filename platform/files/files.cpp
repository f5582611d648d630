/*
 * Keeps one process-wide table of open descriptors, each row holding the file's device and inode,
 * so a second open of a file this process already holds is refused and such a file cannot be
 * deleted. The open functions turn the name into a system path, take g_lock, open with the system
 * and hand the descriptor to Adopt, which either enters it in the first free row or closes it.
 * Read, write, seek and size look the descriptor up under the lock and then call the system.
 * Writes and closes go through a replaceable backend table, and PlatFilesStateReset closes every
 * live row and puts the real backend back.
 */
#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "platform/state_reset.h"

namespace {

int64_t PosixWrite(int32_t fd, const void* data, int64_t count) {
  return static_cast<int64_t>(write(fd, data, static_cast<size_t>(count)));
}

// The descriptor is gone whatever close() answers; EINTR is no failure on
// Linux (the descriptor is closed), every other error may have lost bytes.
int32_t PosixClose(int32_t fd) { return close(fd) == 0 || errno == EINTR ? 0 : -1; }

// The real backend, used whenever g_writes is null.
const PlatFileWriteBackend kPosixWrites = {
    .write = PosixWrite,
    .close = PosixClose,
};
// Set through PlatFileWritesSetBackend; null selects kPosixWrites.
const PlatFileWriteBackend* g_writes = nullptr;

// One row per open handle; its identity (device, inode) is what sharing is decided on.
struct OpenFile {
  int fd = -1;
  dev_t device = 0;
  ino_t inode = 0;
};

// Guards g_files; every function that reads or changes the table holds it.
std::mutex g_lock;
// Rows are only emptied, never erased outside the state reset, so a handle keeps its row; with
// handles 1, 2 and 3 open and 2 closed, the next open gets 2 again.
std::vector<OpenFile> g_files;  // handle h is g_files[h - 1]; fd -1 = free row

// A null name yields an empty path, which every caller refuses; "a\\b.txt" becomes "a/b.txt".
std::string SystemPath(const char* name) {
  std::string path = name ? name : "";
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

// Linear scan of the live rows; the caller must already hold g_lock.
bool IsHeld(dev_t device, ino_t inode) {
  for (const OpenFile& f : g_files)
    if (f.fd >= 0 && f.device == device && f.inode == inode) return true;
  return false;
}

// Handle 0, a negative handle, one past the table or a freed row gives null; with three rows,
// handle 4 is null. The caller holds g_lock.
OpenFile* Find(PlatFileHandle handle) {
  if (handle <= 0 || static_cast<size_t>(handle) > g_files.size()) return nullptr;
  OpenFile* f = &g_files[handle - 1];
  return f->fd >= 0 ? f : nullptr;
}

// kWriteEmptied truncates after the admission checks; kWrite keeps the contents.
enum class Access { kRead, kWrite, kWriteEmptied };

// Takes an opened descriptor into the table, or closes it when the file is a
// folder or is already held. A read-only file (owner-write bit clear) is not
// opened for writing, even where the system would let the caller.
PlatFileHandle Adopt(int fd, Access access) {
  // A failed open arrives as -1 and becomes handle 0 without touching the table.
  if (fd < 0) return 0;
  struct stat st;
  // Refused, and the descriptor closed, when fstat fails, on a folder, on a file this process
  // already holds, or on a write open of a file whose owner-write bit is clear.
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || IsHeld(st.st_dev, st.st_ino) ||
      (access != Access::kRead && (st.st_mode & S_IWUSR) == 0)) {
    close(fd);
    return 0;
  }
  // Emptied only now, so that a file held by another handle keeps its bytes.
  if (access == Access::kWriteEmptied && ftruncate(fd, 0) != 0) {
    close(fd);
    return 0;
  }
  // Takes the lowest free row, appending one only when every row is in use.
  size_t row = 0;
  while (row < g_files.size() && g_files[row].fd >= 0) ++row;
  if (row == g_files.size()) g_files.push_back(OpenFile{});
  g_files[row] = OpenFile{fd, st.st_dev, st.st_ino};
  // Handles count from 1 so that 0 stays "no file": row 0 is handle 1.
  return static_cast<PlatFileHandle>(row + 1);
}

// O_CLOEXEC always; either flag adds O_NOFOLLOW, so a symbolic link as the last part of the name
// makes the open fail.
int OpenFlags(int base, uint32_t flags) {
  int f = base | O_CLOEXEC;
  if (flags & (kPlatFileFixedName | kPlatFileExclusive)) f |= O_NOFOLLOW;
  return f;
}

}  // namespace

PlatFileHandle PlatFileOpenRead(const char* name, uint32_t flags) {
  std::string path = SystemPath(name);
  if (path.empty()) return 0;
  std::lock_guard<std::mutex> guard(g_lock);
  return Adopt(open(path.c_str(), OpenFlags(O_RDONLY, flags)), Access::kRead);
}

PlatFileHandle PlatFileCreate(const char* name, uint32_t flags) {
  std::string path = SystemPath(name);
  if (path.empty()) return 0;
  std::lock_guard<std::mutex> guard(g_lock);
  // O_EXCL makes an existing name fail, and 0600 gives owner-only access; the new file is already
  // empty, so no truncation is asked.
  if (flags & kPlatFileExclusive) return Adopt(open(path.c_str(), OpenFlags(O_RDWR | O_CREAT | O_EXCL, flags), 0600), Access::kWrite);
  // An existing file is opened as it is, and Adopt empties it only once it has passed the held and
  // read-only checks; a new one gets 0666 less the umask.
  return Adopt(open(path.c_str(), OpenFlags(O_RDWR | O_CREAT, flags), 0666), Access::kWriteEmptied);
}

PlatFileHandle PlatFileOpenAppend(const char* name, uint32_t flags) {
  std::string path = SystemPath(name);
  if (path.empty()) return 0;
  std::lock_guard<std::mutex> guard(g_lock);
  // O_WRONLY, so reads through this handle fail.
  PlatFileHandle handle = Adopt(open(path.c_str(), OpenFlags(O_WRONLY | O_CREAT, flags), 0666), Access::kWrite);
  // The pointer is moved once; later seeks may still write inside the file.
  if (handle && lseek(g_files[handle - 1].fd, 0, SEEK_END) < 0) {
    // The handle is already in the table, so its row is freed here by hand.
    close(g_files[handle - 1].fd);
    g_files[handle - 1].fd = -1;
    return 0;
  }
  return handle;
}

// For tests: closes each live descriptor directly, then empties the table so handle numbering
// restarts at 1.
void PlatFilesStateReset() {
  std::lock_guard<std::mutex> guard(g_lock);
  for (OpenFile& f : g_files)
    if (f.fd >= 0) close(f.fd);
  g_files.clear();
  g_writes = nullptr;  // the write fake a test put in
}

// An unknown or already closed handle counts as closed and returns true.
bool PlatFileClose(PlatFileHandle handle) {
  std::lock_guard<std::mutex> guard(g_lock);
  OpenFile* f = Find(handle);
  if (!f) return true;
  // Goes through the backend so a fake can make the close fail; the row is freed whatever the
  // answer.
  const bool closed = PlatFileWrites().close(f->fd) == 0;
  *f = OpenFile{};
  return closed;
}

namespace {

// Returns -1 for an unknown handle; the lock is held only for the look-up.
int FdOf(PlatFileHandle handle) {
  std::lock_guard<std::mutex> guard(g_lock);
  OpenFile* f = Find(handle);
  return f ? f->fd : -1;
}

}  // namespace

// Loops until count bytes or end of file, retrying EINTR; an error after some bytes returns the
// partial count, so -1 means nothing was read. Count 100 with 40 bytes left gives reads of 40 and
// 0, returning 40.
int64_t PlatFileRead(PlatFileHandle handle, void* buffer, int64_t count) {
  int fd = FdOf(handle);
  if (fd < 0 || count < 0) return -1;
  int64_t done = 0;
  char* out = static_cast<char*>(buffer);
  while (done < count) {
    ssize_t n = read(fd, out + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return done > 0 ? done : -1;
    if (n == 0) break;
    done += n;
  }
  return done;
}

// The same loop through the backend, where a zero answer also stops it; with a fake holding 10
// bytes of space and count 25, the first write takes 10, the next fails and 10 is returned.
int64_t PlatFileWrite(PlatFileHandle handle, const void* data, int64_t count) {
  int fd = FdOf(handle);
  if (fd < 0 || count < 0) return -1;
  int64_t done = 0;
  const char* in = static_cast<const char*>(data);
  while (done < count) {
    int64_t n = PlatFileWrites().write(fd, in + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return done > 0 ? done : -1;
    done += n;
  }
  return done;
}

// A negative position is refused before lseek; a position past the end is left to the system.
bool PlatFileSeek(PlatFileHandle handle, int64_t position) {
  int fd = FdOf(handle);
  return fd >= 0 && position >= 0 && lseek(fd, static_cast<off_t>(position), SEEK_SET) >= 0;
}

// fstat on the open descriptor, so bytes written through the handle are counted.
int64_t PlatFileSize(PlatFileHandle handle) {
  int fd = FdOf(handle);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

// Any failure, an empty name included, returns the all-default info with exists false.
PlatPathInfo PlatPathQuery(const char* name) {
  PlatPathInfo info;
  std::string path = SystemPath(name);
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return info;
  info.exists = true;
  info.isFolder = S_ISDIR(st.st_mode);
  info.readOnly = (st.st_mode & S_IWUSR) == 0;
  info.size = static_cast<int64_t>(st.st_size);
  return info;
}

// stat follows links, so a link to a held file counts as held.
bool PlatFileIsHeld(const char* name) {
  std::string path = SystemPath(name);
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return false;
  std::lock_guard<std::mutex> guard(g_lock);
  return IsHeld(st.st_dev, st.st_ino);
}

std::string PlatSystemPath(const char* name) { return SystemPath(name); }

// lstat judges a link by itself: a link is unlinked without the read-only and held checks, and its
// target stays. A folder is refused; PlatFolderRemove handles those.
bool PlatFileDelete(const char* name) {
  std::string path = SystemPath(name);
  struct stat st;
  if (path.empty() || lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  std::lock_guard<std::mutex> guard(g_lock);
  if (!S_ISLNK(st.st_mode)) {
    if ((st.st_mode & S_IWUSR) == 0 || IsHeld(st.st_dev, st.st_ino)) return false;
  }
  return unlink(path.c_str()) == 0;
}

// rmdir fails on a folder that is not empty.
bool PlatFolderRemove(const char* name) {
  std::string path = SystemPath(name);
  return !path.empty() && rmdir(path.c_str()) == 0;
}

// Starts at 4096 bytes and doubles on ERANGE: after 1 MiB the buffer grows once to 2 MiB, and a
// further ERANGE, or any other error, returns empty.
std::string PlatCurrentFolderGet() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data());
}

// Changes the folder that every relative name in the process resolves against.
bool PlatCurrentFolderSet(const char* name) {
  std::string path = SystemPath(name);
  return !path.empty() && chdir(path.c_str()) == 0;
}

const PlatFileWriteBackend& PlatFileWrites() { return g_writes ? *g_writes : kPosixWrites; }

// The table is kept by pointer, so it must stay alive while it is set.
void PlatFileWritesSetBackend(const PlatFileWriteBackend* backend) { g_writes = backend; }

// Lets a fake pass calls on to the real system calls.
const PlatFileWriteBackend& PlatFileWritesPosix() { return kPosixWrites; }
