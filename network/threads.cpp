/*
 * Sits on the platform's thread functions. A Mutex is a heap object holding a platform lock and
 * the id of its holder, reached through the caller's pointer variable. A new thread is handed a
 * heap record that ThreadInvokeEntry frees.
 */
#include "network/threads.h"

#include <new>

namespace {

// A null variable and a variable holding null both give nullptr, so every Mutex call then returns
// 22.
Mutex* Held(Mutex** variable) { return variable ? *variable : nullptr; }

}  // namespace

int32_t MutexCreate(Mutex** variable) {
  if (!variable) return kMutexInvalid;
  // Non-throwing new, so a failed allocation gives 12 rather than an exception.
  auto* mutex = new (std::nothrow) Mutex;
  if (!mutex) return kMutexNoMemory;
  mutex->lock = PlatThreads().lockCreate();
  if (!mutex->lock) {
    delete mutex;
    return kMutexNoMemory;
  }
  *variable = mutex;
  return kMutexOk;
}

int32_t MutexLock(Mutex** variable) {
  Mutex* mutex = Held(variable);
  if (!mutex) return kMutexInvalid;
  const uint32_t self = PlatThreads().currentId();
  // Only this thread can have stored its own id, so the look needs no lock;
  // a second lock is refused rather than waited on forever.
  if (mutex->owner.load(std::memory_order_relaxed) == self) return kMutexHeldByCaller;
  PlatThreads().lockAcquire(mutex->lock);
  // Stored only after the acquire, so owner never names a thread still waiting.
  mutex->owner.store(self, std::memory_order_relaxed);
  return kMutexOk;
}

int32_t MutexUnlock(Mutex** variable) {
  Mutex* mutex = Held(variable);
  if (!mutex) return kMutexInvalid;
  // A thread that does not hold it gets 1 and the lock is left as it is.
  if (mutex->owner.load(std::memory_order_relaxed) != PlatThreads().currentId()) return kMutexNotHeld;
  // Cleared before the release, so it cannot overwrite the id the next holder stores.
  mutex->owner.store(0, std::memory_order_relaxed);
  PlatThreads().lockRelease(mutex->lock);
  return kMutexOk;
}

int32_t MutexDestroy(Mutex** variable) {
  Mutex* mutex = Held(variable);
  if (!mutex) return kMutexInvalid;
  PlatThreads().lockDestroy(mutex->lock);
  delete mutex;
  *variable = nullptr;
  return kMutexOk;
}

uint32_t ThreadInvokeEntry(void* startRecord) {
  auto* record = static_cast<ThreadStartRecord*>(startRecord);
  // Copied and freed before the entry runs, so the record lives no longer than the thread's start.
  const ThreadStartRecord start = *record;
  delete record;
  return start.entry(start.argument);
}

ThreadHandle ThreadCreate(ThreadEntry entry, void* argument, uint8_t wantHandle) {
  if (!entry) return -1;
  auto* record = new (std::nothrow) ThreadStartRecord{entry, argument};
  if (!record) return -1;
  const PlatThread thread = PlatThreads().threadStart(&ThreadInvokeEntry, record, wantHandle != 0);
  if (!thread) {
    // The thread never got the record, so it is freed here.
    delete record;
    return -1;
  }
  return wantHandle ? static_cast<ThreadHandle>(thread) : 0;
}

int32_t ThreadJoin(ThreadHandle handle, uint32_t* exitCode) {
  // 0 and -1 are ThreadCreate's results for a detached thread and for a failed start.
  if (handle == 0 || handle == -1) return kMutexInvalid;
  return PlatThreads().threadJoin(static_cast<PlatThread>(handle), exitCode) ? kMutexOk : kMutexInvalid;
}

void ThreadSleep(uint32_t ms) { PlatThreads().sleepMs(ms); }

void ThreadYield() { PlatThreads().yield(); }
