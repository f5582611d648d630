// The thread and lock shim the network session runs on: a non-recursive
// Mutex that knows its owner, threads started with an entry function and one
// argument, join, sleep and yield.
//
// Mutex operations take the address of the caller's Mutex pointer variable.
// Results: 0 success; 22 a missing variable or one that holds no mutex (and a
// failed wait in ThreadJoin); 12 out of memory; 36 the caller already holds
// the mutex; 1 the caller does not hold it.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/thread/thread.h"

constexpr int32_t kMutexOk = 0;
constexpr int32_t kMutexInvalid = 22;
constexpr int32_t kMutexNoMemory = 12;
constexpr int32_t kMutexHeldByCaller = 36;
constexpr int32_t kMutexNotHeld = 1;

struct Mutex {
  PlatLock lock = 0;
  // The id of the thread holding it; 0 when nobody does. Written only by
  // the holder, read by any thread to tell a second lock from a wait.
  std::atomic<uint32_t> owner{0};
};

int32_t MutexCreate(Mutex** variable);
// A second lock by the holder does not nest: it gives 36 and the mutex stays
// held once, so one unlock releases it.
int32_t MutexLock(Mutex** variable);
int32_t MutexUnlock(Mutex** variable);
// Frees the mutex and clears the variable; it must not be held or waited on.
int32_t MutexDestroy(Mutex** variable);

using ThreadEntry = uint32_t (*)(void* argument);
using ThreadHandle = intptr_t;

// What a new thread is handed: its entry and the argument.
struct ThreadStartRecord {
  ThreadEntry entry;
  void* argument;
};

// Starts entry(argument) on a new thread through ThreadInvokeEntry. With
// wantHandle the handle (for ThreadJoin) is returned, otherwise the thread
// runs detached and 0 is returned; -1 when it cannot be started.
ThreadHandle ThreadCreate(ThreadEntry entry, void* argument, uint8_t wantHandle);
// The start routine of every such thread: frees the record, runs the entry
// and gives its result as the thread's exit code.
uint32_t ThreadInvokeEntry(void* startRecord);
// Waits for the thread, stores its exit code when asked and releases the
// handle: 0, or 22 when the wait fails (the handle is left as it was).
int32_t ThreadJoin(ThreadHandle handle, uint32_t* exitCode);
// Sleeps ms milliseconds; 0 gives up the rest of the time slice.
void ThreadSleep(uint32_t ms);
void ThreadYield();
