// The entry of every test program: GoogleTest, with each test started from a
// fresh process's state and a guard against a test that ends the process.
//
// Before every test the program's reset runs (its subsystem's StateReset,
// which resets every layer beneath too) and the test gets a TMPDIR of its own
// inside the program's, removed after it; so the tests of one program pass
// whole, in any order (--gtest_shuffle), and one at a time alike. A fixture
// that needs a fresh state in the middle of a test may call it as well.
//
// A test that ends the process outside a child process (EngineEnd's exit in
// the test program itself) would end the whole run with code 0 and hide every
// test after it; the guard turns that into a failure with the test's name.
#pragma once

int RunTests(int argc, char** argv, void (*reset)());
