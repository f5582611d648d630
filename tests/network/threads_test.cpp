/*
 * Tests of the mutex and thread wrappers: a mutex that refuses a second lock by its holder and
 * ignores unlocks by other threads, error 22 for missing variables, and threads started joinable
 * or detached, joined once for the entry's result. A replaceable create call lets a test make a
 * thread end before creation returns, or make creation fail.
 */
#include "network/threads.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace {

TEST(Mutex, SecondLockByHolderIsRefusedAndOneUnlockReleases) {
  Mutex* m = nullptr;
  ASSERT_EQ(MutexCreate(&m), 0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(MutexLock(&m), 0);
  // A second lock by the holder returns 36 rather than blocking, and one unlock then releases it.
  EXPECT_EQ(MutexLock(&m), 36);
  EXPECT_EQ(MutexUnlock(&m), 0);
  EXPECT_EQ(MutexUnlock(&m), 1);  // nobody holds it now

  int32_t other = -1;
  std::thread([&] {
    other = MutexLock(&m);
    MutexUnlock(&m);
  }).join();
  EXPECT_EQ(other, 0);
  EXPECT_EQ(MutexDestroy(&m), 0);
  EXPECT_EQ(m, nullptr);
}

TEST(Mutex, UnlockByAnotherThreadLeavesTheHolderHoldingIt) {
  Mutex* m = nullptr;
  ASSERT_EQ(MutexCreate(&m), 0);
  ASSERT_EQ(MutexLock(&m), 0);

  int32_t unlockResult = -1;
  // An unlock from a thread that does not hold the mutex returns 1 and changes nothing.
  std::thread([&] { unlockResult = MutexUnlock(&m); }).join();
  EXPECT_EQ(unlockResult, 1);

  // Still held: a waiter gets in only after the holder's own unlock.
  std::atomic<bool> entered{false};
  std::thread waiter([&] {
    MutexLock(&m);
    entered = true;
    MutexUnlock(&m);
  });
  // 50 ms gives the waiter time to get in if the foreign unlock had released the mutex.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(entered);
  EXPECT_EQ(MutexUnlock(&m), 0);
  waiter.join();
  EXPECT_TRUE(entered);
  MutexDestroy(&m);
}

TEST(Mutex, MissingOrEmptyVariableIs22) {
  Mutex* none = nullptr;
  // A null pointer to the variable and a variable holding null both give 22.
  for (Mutex** variable : {static_cast<Mutex**>(nullptr), &none}) {
    EXPECT_EQ(MutexLock(variable), 22);
    EXPECT_EQ(MutexUnlock(variable), 22);
    EXPECT_EQ(MutexDestroy(variable), 22);
  }
  EXPECT_EQ(MutexCreate(nullptr), 22);
}

TEST(Mutex, KeepsTwoThreadsApart) {
  Mutex* m = nullptr;
  ASSERT_EQ(MutexCreate(&m), 0);
  int64_t counter = 0;
  auto add = [&] {
    for (int i = 0; i < 100000; ++i) {
      MutexLock(&m);
      // A plain read-modify-write: any overlap between the two threads would lose counts and leave
      // less than 200000.
      counter = counter + 1;
      MutexUnlock(&m);
    }
  };
  std::thread a(add), b(add);
  a.join();
  b.join();
  EXPECT_EQ(counter, 200000);
  MutexDestroy(&m);
}

uint32_t Entry(void* argument) {
  auto* seen = static_cast<std::atomic<int>*>(argument);
  seen->fetch_add(1);
  return 4242;
}

TEST(Thread, StartedWithAHandleJoinsWithTheEntrysResult) {
  std::atomic<int> seen{0};
  // The last argument 1 asks for a joinable handle; a detached start returns 0 and a failure -1,
  // so a joinable handle is neither.
  const ThreadHandle handle = ThreadCreate(&Entry, &seen, 1);
  ASSERT_NE(handle, 0);
  ASSERT_NE(handle, -1);
  uint32_t code = 0;
  EXPECT_EQ(ThreadJoin(handle, &code), 0);
  EXPECT_EQ(code, 4242u);
  EXPECT_EQ(seen, 1);
}

TEST(Thread, StartedWithoutAHandleRunsDetached) {
  std::atomic<int> seen{0};
  EXPECT_EQ(ThreadCreate(&Entry, &seen, 0), 0);
  // A detached thread cannot be joined, so its effect is polled for up to about one second.
  for (int i = 0; i < 500 && seen == 0; ++i) ThreadSleep(2);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(ThreadJoin(0, nullptr), 22);
  EXPECT_EQ(ThreadJoin(-1, nullptr), 22);
  EXPECT_EQ(ThreadCreate(nullptr, nullptr, 1), -1);
}

TEST(Thread, ASecondJoinOfAHandleIs22) {
  std::atomic<int> seen{0};
  const ThreadHandle handle = ThreadCreate(&Entry, &seen, 1);
  ASSERT_GT(handle, 0);
  EXPECT_EQ(ThreadJoin(handle, nullptr), 0);
  uint32_t code = 7;
  // The failed second join leaves code untouched, as the 7 shows.
  EXPECT_EQ(ThreadJoin(handle, &code), 22);
  EXPECT_EQ(code, 7u);
  // A later thread's handle is never the joined one.
  const ThreadHandle next = ThreadCreate(&Entry, &seen, 1);
  EXPECT_NE(next, handle);
  EXPECT_EQ(ThreadJoin(handle, nullptr), 22);
  EXPECT_EQ(ThreadJoin(next, &code), 0);
  EXPECT_EQ(code, 4242u);
}

// pthread_create as POSIX allows it to behave: the new thread runs to its
// end, and a detached one frees what it was handed, before the creator
// learns the thread's id.
int RunsToItsEndFirst(void* thread, const void*, void* (*body)(void*), void* argument) {
  // The body runs on the calling thread before the id is stored, the order a detached create must
  // survive.
  body(argument);
  *static_cast<pthread_t*>(thread) = pthread_self();
  return 0;
}

int CannotCreate(void*, const void*, void* (*)(void*), void*) { return EAGAIN; }

TEST(Thread, ADetachedThreadThatEndsAtOnceIsNoHarm) {
  // ThreadCreate goes through this replacement until nullptr sets it back.
  PlatThreadsSetCreateCall(RunsToItsEndFirst);
  std::atomic<int> seen{0};
  EXPECT_EQ(ThreadCreate(&Entry, &seen, 0), 0);
  EXPECT_EQ(seen, 1);
  PlatThreadsSetCreateCall(CannotCreate);
  // A failed create gives -1 whether or not a handle is asked for, and the entry never runs, as
  // seen stays 1.
  EXPECT_EQ(ThreadCreate(&Entry, &seen, 0), -1);
  EXPECT_EQ(ThreadCreate(&Entry, &seen, 1), -1);
  PlatThreadsSetCreateCall(nullptr);
  EXPECT_EQ(seen, 1);
}

TEST(Thread, SleepWaitsAtLeastTheTimeAsked) {
  const auto start = std::chrono::steady_clock::now();
  ThreadSleep(20);
  ThreadYield();
  ThreadSleep(0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

}  // namespace
