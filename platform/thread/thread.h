// Threads and the lock the network session guards its state with, over
// pthreads. The shapes are the ones the engine's thread shim needs: a plain
// (non-recursive) lock, the calling thread's id, threads started with one
// argument whose 32-bit result a join collects, sleeping and yielding.
#pragma once
#include <cstdint>

// A lock or a thread of the backend; 0 is none.
using PlatLock = uintptr_t;
using PlatThread = uintptr_t;

struct PlatThreadBackend {
  // A new unlocked lock; 0 when none can be made.
  PlatLock (*lockCreate)();
  void (*lockAcquire)(PlatLock lock);
  void (*lockRelease)(PlatLock lock);
  void (*lockDestroy)(PlatLock lock);
  // The calling thread's id: never 0, distinct between live threads.
  uint32_t (*currentId)();

  // Starts routine(param) on a new thread. With `joinable` the thread is
  // returned for threadJoin; otherwise it runs detached and the result is 1.
  // 0 when the thread cannot be started.
  PlatThread (*threadStart)(uint32_t (*routine)(void* param), void* param, bool joinable);
  // Waits for a joinable thread to end and releases it; the routine's result
  // in *result. False (the thread left alone) when the wait fails, and for
  // a handle already joined.
  bool (*threadJoin)(PlatThread thread, uint32_t* result);

  // Sleeps ms milliseconds; 0 gives up the rest of the time slice.
  void (*sleepMs)(uint32_t ms);
  void (*yield)();
};

// The backend in use: pthreads unless another is switched in.
const PlatThreadBackend& PlatThreads();
// Null brings the real one back.
void PlatThreadsSetBackend(const PlatThreadBackend* backend);

// The pthreads backend itself.
const PlatThreadBackend& PlatThreadsPosix();
// The call the pthreads backend starts its threads with, pthread_create's
// shape (pthread_t*, const pthread_attr_t*): tests switch in one that fails
// or runs the thread to its end before it returns. Null brings
// pthread_create back.
void PlatThreadsSetCreateCall(int (*create)(void* thread, const void* attr, void* (*body)(void*), void* argument));
