// Threads and locks over pthreads. A thread's id is the kernel's thread id,
// which is never 0, so 0 can stand for "nobody" in an owner field.
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <mutex>
#include <new>
#include <unordered_map>

#include "platform/thread/thread.h"

namespace {

pthread_mutex_t* AsMutex(PlatLock lock) { return reinterpret_cast<pthread_mutex_t*>(lock); }

PlatLock LockCreate() {
  auto* mutex = new (std::nothrow) pthread_mutex_t;
  if (!mutex) return 0;
  if (pthread_mutex_init(mutex, nullptr) != 0) {
    delete mutex;
    return 0;
  }
  return reinterpret_cast<PlatLock>(mutex);
}

void LockAcquire(PlatLock lock) { pthread_mutex_lock(AsMutex(lock)); }
void LockRelease(PlatLock lock) { pthread_mutex_unlock(AsMutex(lock)); }

void LockDestroy(PlatLock lock) {
  pthread_mutex_destroy(AsMutex(lock));
  delete AsMutex(lock);
}

uint32_t CurrentId() {
  thread_local const uint32_t id = static_cast<uint32_t>(syscall(SYS_gettid));
  return id;
}

// What a started thread runs, and where its result waits for the join.
struct Started {
  uint32_t (*routine)(void*);
  void* param;
  pthread_t thread;
  uint32_t result;
  bool joinable;
};

int (*createCall)(void*, const void*, void* (*)(void*), void*) = nullptr;

int Create(pthread_t* thread, const pthread_attr_t* attr, void* (*body)(void*), void* argument) {
  if (createCall) return createCall(thread, attr, body, argument);
  return pthread_create(thread, attr, body, argument);
}

// Joinable threads by handle. A handle is a number never given out twice,
// so a second join of one, or a made-up one, finds nothing and fails.
std::mutex joinableLock;
std::unordered_map<PlatThread, Started*> joinable;
PlatThread nextHandle = 2;  // 1 is the result of a detached start

void* Run(void* raw) {
  auto* started = static_cast<Started*>(raw);
  const uint32_t result = started->routine(started->param);
  if (!started->joinable) {
    delete started;
    return nullptr;
  }
  started->result = result;
  return nullptr;
}

PlatThread ThreadStart(uint32_t (*routine)(void*), void* param, bool wantJoin) {
  auto* started = new (std::nothrow) Started{routine, param, {}, 0, wantJoin};
  if (!started) return 0;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  if (!wantJoin) pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  // The record is handed over before the thread can run, so a detached
  // thread may already have freed it when pthread_create returns: the id is
  // written here, and into the record only for a joinable thread, which
  // never frees it.
  pthread_t thread;
  const int created = Create(&thread, &attr, Run, started);
  pthread_attr_destroy(&attr);
  if (created != 0) {
    delete started;
    return 0;
  }
  if (!wantJoin) return 1;
  started->thread = thread;
  std::lock_guard<std::mutex> hold(joinableLock);
  const PlatThread handle = nextHandle++;
  joinable.emplace(handle, started);
  return handle;
}

bool ThreadJoin(PlatThread handle, uint32_t* result) {
  Started* started = nullptr;
  {
    // Taken out before the wait: a second join of the handle fails at once.
    std::lock_guard<std::mutex> hold(joinableLock);
    const auto it = joinable.find(handle);
    if (it == joinable.end()) return false;
    started = it->second;
    joinable.erase(it);
  }
  if (pthread_join(started->thread, nullptr) != 0) {
    std::lock_guard<std::mutex> hold(joinableLock);
    joinable.emplace(handle, started);
    return false;
  }
  if (result) *result = started->result;
  delete started;
  return true;
}

void SleepMs(uint32_t ms) {
  if (ms == 0) {
    sched_yield();
    return;
  }
  timespec want{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  timespec left;
  while (nanosleep(&want, &left) != 0 && errno == EINTR) want = left;
}

void Yield() { sched_yield(); }

const PlatThreadBackend kPosix = {
    .lockCreate = LockCreate,
    .lockAcquire = LockAcquire,
    .lockRelease = LockRelease,
    .lockDestroy = LockDestroy,
    .currentId = CurrentId,
    .threadStart = ThreadStart,
    .threadJoin = ThreadJoin,
    .sleepMs = SleepMs,
    .yield = Yield,
};

}  // namespace

const PlatThreadBackend& PlatThreadsPosix() { return kPosix; }

void PlatThreadsSetCreateCall(int (*create)(void* thread, const void* attr, void* (*body)(void*), void* argument)) {
  createCall = create;
}
