/*
 * Checks the script-facing socket commands. UDP and TCP slots are driven with addresses held as
 * raw bytes in strings. Receive sizes are bounded, and addresses convert between bytes, text and
 * records. The tests also cover the local address list and opening a document through an external
 * opener named in an environment variable. Failures show as return values of -1 or -2 and as error
 * codes. A malformed address argument or an unknown family sets the engine's last error code to 4.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "network/http/shell_open.h"
#include "network/sockets/socket_commands.h"
#include "runtime/engine_state.h"
#include "runtime/pause.h"
#include "tests/network/sockets/socket_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/test_files.h"

namespace {

// Keeps embedded zero bytes, which a c_str comparison would cut short. Address strings hold raw
// bytes such as 127 0 0 1.
std::string Bytes(const DynString& text) { return std::string(text.data, text.length); }

TEST_F(SocketTest, UdpWithAddressTexts) {
  const uint16_t port = FreeUdpPort();
  const int32_t receiver = NetOpenUdp(port);
  const int32_t sender = NetOpenUdp(FreeUdpPort());
  ASSERT_GE(receiver, 0);
  ASSERT_GE(sender, 0);
  // The loopback address as four raw bytes, not as text.
  const DynString loopback = StrFromBytes("\x7f\x00\x00\x01", 4);
  EXPECT_EQ(NetSend(sender, DynString("datagram"), loopback, port), 8);
  DynString in;
  ASSERT_TRUE(WaitFor([&] { return NetReceive(receiver, in, 100) > 0; }));
  EXPECT_STREQ(in.c_str(), "datagram");
  EXPECT_EQ(in.length, 8u);
  EXPECT_EQ(NetGetPeerPort(receiver), NetGetPeerPort(sender));
  EXPECT_EQ(Bytes(NetGetPeerAddress(receiver)), Bytes(loopback));
  // With nothing left to read, receive gives -2 and leaves the string empty.
  EXPECT_EQ(NetReceive(receiver, in, 100), -2);
  EXPECT_EQ(in.length, 0u);
}

TEST_F(SocketTest, ReceiveSizesAreBounded) {
  const int32_t udp = NetOpenUdp(0);
  DynString in("old");
  // Zero, negative sizes and anything above kNetReceiveMost are each refused with -1. Each refusal
  // also empties the string and sets error 10022.
  for (int32_t maximum : {0, -5, kNetReceiveMost + 1, INT32_MAX}) {
    EXPECT_EQ(NetReceive(udp, in, maximum), -1) << maximum;
    EXPECT_EQ(in.length, 0u);
    EXPECT_EQ(SockGetLastError(), 10022);
  }
}

TEST_F(SocketTest, TcpWithTexts) {
  const int32_t listener = NetListenTcp(0);
  ASSERT_GE(listener, 0);
  // The listener was opened on port 0, and NetGetPeerPort on it reports the port the system
  // picked.
  const int32_t client = NetConnectTcp(DynString("127.0.0.1"), static_cast<uint16_t>(NetGetPeerPort(listener)), 3000);
  ASSERT_GE(client, 0);
  DynString peer("stale");
  int32_t server = -1;
  // Accept is polled until the connection shows up. It replaces peer's old text with the client's
  // four address bytes.
  ASSERT_TRUE(WaitFor([&] { return (server = NetAcceptTcp(listener, peer)) >= 0; }));
  EXPECT_EQ(Bytes(peer), std::string("\x7f\x00\x00\x01", 4));
  EXPECT_EQ(NetAcceptTcp(listener, peer), -1);
  EXPECT_EQ(peer.length, 0u);  // emptied when nothing came

  // On a TCP slot the address does not matter, but a bad one is still reported.
  Engine().lastErrorCode = 0;
  EXPECT_EQ(NetSend(client, DynString("abc"), DynString("xy"), 0), 3);
  EXPECT_EQ(Engine().lastErrorCode, 4);
  DynString in;
  ASSERT_TRUE(WaitFor([&] { return NetReceive(server, in, 3) == 3; }));
  EXPECT_STREQ(in.c_str(), "abc");

  EXPECT_EQ(NetSetBlocking(server, 0), 0);
  EXPECT_EQ(NetClose(client), 1);
  // Closing a slot that is already closed gives 0.
  EXPECT_EQ(NetClose(client), 0);
  EXPECT_EQ(NetConnectTcp(DynString("no-such-host.invalid"), 80, 100), -1);
  // After closing, the slot reports four zero bytes and port 0.
  EXPECT_EQ(Bytes(NetGetPeerAddress(client)), std::string(4, '\0'));
  EXPECT_EQ(NetGetPeerPort(client), 0);
}

TEST_F(SocketTest, AddressTextsAndFamilies) {
  const std::string v6loopback = std::string(15, '\0') + "\x01";
  EXPECT_STREQ(NetAddressBytesToText(StrFromBytes(v6loopback.data(), 16)).c_str(), "::1");
  EXPECT_STREQ(NetAddressBytesToText(StrFromBytes("\xc0\xa8\x00\xff", 4)).c_str(), "192.168.0.255");
  Engine().lastErrorCode = 0;
  EXPECT_STREQ(NetAddressBytesToText(DynString("abcde")).c_str(), "0.0.0.0");
  EXPECT_EQ(Engine().lastErrorCode, 4);
  EXPECT_TRUE(SockIsNoAddress(NetAddressFromBytes(DynString(""), 80)));

  const SocketAddress a = NetAddressFromBytes(StrFromBytes("\x0a\x00\x00\x02", 4), 8080);
  EXPECT_EQ(a.family, 2);
  EXPECT_EQ(SockAddressPort(a), 8080);
  EXPECT_EQ(Bytes(NetAddressToBytes(a)), std::string("\x0a\x00\x00\x02", 4));

  EXPECT_EQ(Bytes(NetResolveHost(DynString("127.0.0.1"))), std::string("\x7f\x00\x00\x01", 4));
  EXPECT_EQ(Bytes(NetResolveHost(DynString("no-such-host.invalid"))), std::string(4, '\0'));
  EXPECT_NE(std::string(NetGetLastErrorText().c_str()), "");

  NetSetAddressFamily(6);
  EXPECT_EQ(SockAddressFamily(), 23);
  // With IPv6 selected, a resolved address comes back as 16 bytes instead of 4.
  EXPECT_EQ(NetResolveHost(DynString("::1")).length, 16u);
  Engine().lastErrorCode = 0;
  // 5 is neither 4 nor 6. It sets error code 4, and the family ends up as IPv4 (2) even though
  // IPv6 was selected just before.
  NetSetAddressFamily(5);
  EXPECT_EQ(Engine().lastErrorCode, 4);
  EXPECT_EQ(SockAddressFamily(), 2);
}

TEST_F(SocketTest, LocalAddressesWithoutATrailingSeparator) {
  // Listing the addresses leaves the socket layer's start-up count where it was.
  const int32_t before = SockStartupCount();
  const std::string list = NetGetLocalAddresses().c_str();
  EXPECT_EQ(SockStartupCount(), before);
  ASSERT_FALSE(list.empty());
  // Unlike SockListLocalAddresses, this list has no separator after its last entry.
  EXPECT_NE(list.back(), '|');
  unsigned b[4];
  EXPECT_EQ(std::sscanf(list.c_str(), "%u.%u.%u.%u", &b[0], &b[1], &b[2], &b[3]), 4) << list;
}

TEST(ShellOpen, TheTextReachesTheOpenerAsOneArgument) {
  // An opener that writes down what it was given.
  const std::string dir = TestTempDir();
  const std::string script = dir + "/opener.sh";
  const std::string out = dir + "/opened.txt";
  // The script writes its argument count and first argument to a .part file, then renames it. The
  // waiting test therefore never reads a half-written file.
  WriteFileBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + out + ".part\"\nmv \"" + out + ".part\" \"" + out + "\"\n");
  chmod(script.c_str(), 0700);
  setenv("VT_DOCUMENT_OPENER", script.c_str(), 1);
  // Turned off so that opening returns instead of ending the process. It is turned back on at the
  // end.
  EscapeEndsSet(0);

  // Spaces, quotes, $(...), backticks and a trailing backslash would be split or run by a shell.
  // The text must arrive exactly as one argument, and no pwned file may appear.
  const std::string target = "https://example.invalid/a b?q=\"x\"&y=$(touch " + dir + "/pwned);`id`\\";
  EXPECT_EQ(ShellOpenDocument(DynString(target.c_str())), 1);
  ASSERT_TRUE(SocketTest::WaitFor([&] { return PathExists(out); }, 5000));
  EXPECT_EQ(ReadFileBytes(out), "1\n" + target + "\n");
  EXPECT_FALSE(PathExists(dir + "/pwned"));

  setenv("VT_DOCUMENT_OPENER", (dir + "/no-such-opener").c_str(), 1);
  // An opener path that does not exist makes the command return 0.
  EXPECT_EQ(ShellOpenDocument(DynString("x")), 0);
  unsetenv("VT_DOCUMENT_OPENER");
  EscapeEndsSet(1);
}

TEST(ShellOpen, WhileEscapeEndsTheProgramItEndsAfterOpening) {
  const std::string dir = TestTempDir();
  const std::string script = dir + "/opener.sh";
  const std::string out = dir + "/opened.txt";
  WriteFileBytes(script, "#!/bin/sh\nprintf '%s' \"$1\" > \"" + out + "\"\n");
  chmod(script.c_str(), 0700);
  setenv("VT_DOCUMENT_OPENER", script.c_str(), 1);
  // Runs in a child process because, while escape ends the program, opening ends the process. The
  // child must exit with code 0 after printing "exit", and must never reach the puts.
  const ChildResult child = RunInChild([] {
    EscapeEndsSet(1);
    ShellOpenDocument(DynString("report.txt"));
    std::puts("not reached");
  });
  unsetenv("VT_DOCUMENT_OPENER");
  EXPECT_EQ(child.exitCode, 0);
  EXPECT_EQ(child.out, "exit\n");
  ASSERT_TRUE(SocketTest::WaitFor([&] { return ReadFileBytes(out) == "report.txt"; }, 5000));
}

}  // namespace
