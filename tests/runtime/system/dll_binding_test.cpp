/*
 * Checks the binding registry. Resolving all declarations loads each named module once into the
 * registry's handles and names, fills the engine's entry slots, and writes messages to the error
 * log. Each test begins by deleting that log, and DeclareResolve binds a single entry the same
 * way.
 */
#include "runtime/system/dll_binding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/window/window.h"
#include "runtime/engine_start.h"
#include "runtime/engine_state.h"
#include "runtime/log_file.h"
#include "tests/runtime/recording_services.h"

namespace {

class DllBinding : public ::testing::Test {
 protected:
  void SetUp() override { LogDeleteFile(); }
};

TEST_F(DllBinding, PointerEntriesBindAgainstOneCopyOfUser32) {
  DeclareResolveAll();
  DeclareRegistry& registry = DeclareRegistryGet();
  // Both pointer entries name the same module, so it is loaded and recorded once.
  ASSERT_EQ(registry.handles.count, 1);
  ASSERT_EQ(registry.names.count, 1);
  EXPECT_STREQ(registry.names[0].c_str(), "user32.dll");
  EXPECT_NE(Engine().getPointerTouchInfoEntry, nullptr);
  ASSERT_NE(Engine().enableMouseInPointerEntry, nullptr);
  EXPECT_EQ(Engine().enableMouseInPointerEntry(1), 1);
  PlatPointerInfo info;
  EXPECT_EQ(Engine().getPointerTouchInfoEntry(1, &info), 0) << "no finger is down";
  // Resolving logs only this heading, not one line per entry found.
  EXPECT_EQ(LogText(), "Delay load DLLs\n");
}

TEST_F(DllBinding, MissingModulesAndEntries) {
  double (*cosine)(double) = nullptr;
  void (*missing)() = reinterpret_cast<void (*)()>(1);
  void (*again)() = nullptr;
  void (*entry)() = reinterpret_cast<void (*)()>(1);
  // The module name is lowercased in the message, and the second attempt logs again because a
  // failed load is not kept.
  DeclareResolve("NoSuch.DLL", "Anything", &missing);
  DeclareResolve("NoSuch.DLL", "Anything", &again);
  DeclareResolve("libm.so.6", "cos", &cosine);
  DeclareResolve("libm.so.6", "NoSuchEntry", &entry);
  EXPECT_EQ(LogText(),
            "DECLARE module not found: nosuch.dll\nDECLARE module not found: nosuch.dll\n"
            "DECLARE entry not found: NoSuchEntry\n");
  EXPECT_EQ(missing, reinterpret_cast<void (*)()>(1)) << "a missing module leaves the slot untouched";
  // A module that loads but lacks the entry clears the slot to null, unlike a missing module.
  EXPECT_EQ(entry, nullptr);
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  DeclareRegistry& registry = DeclareRegistryGet();
  EXPECT_EQ(registry.names.count, 1) << "libm loaded once; the missing module is not remembered";
}

TEST_F(DllBinding, NoDeclarationsWriteNothing) {
  // With the declaration list emptied, not even the heading is logged.
  DeclareRegistryGet().declarations.Clear(true);
  DeclareResolveAll();
  EXPECT_EQ(LogText(), "");
}

TEST_F(DllBinding, DeclarationsStartNullAndReleaseKeepsSlots) {
  void (*slot)() = reinterpret_cast<void (*)()>(1);
  DeclareFunction("user32.dll", "EnableMouseInPointer", &slot);
  // Declaring clears the slot until it is resolved.
  EXPECT_EQ(slot, nullptr);
  DeclareResolveAll();
  EXPECT_NE(slot, nullptr);
  DeclareRegistryRelease();
  DeclareRegistry& registry = DeclareRegistryGet();
  EXPECT_EQ(registry.handles.count, 0);
  EXPECT_EQ(registry.names.count, 0);
  EXPECT_EQ(registry.declarations.count, 0);
  // Release empties all three registry lists but leaves filled slots as they are.
  EXPECT_NE(slot, nullptr);
}

}  // namespace
