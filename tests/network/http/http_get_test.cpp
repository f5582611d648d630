// The HTTP GET client against a scripted server on loopback: the request it
// sends, where the header ends, what counts as the body, and how every bad
// response, stall and refusal ends, with the old target file kept whole.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "network/http/http_get.h"
#include "platform/files/files_fake.h"
#include "platform/files/folders.h"
#include "platform/net/net.h"
#include "tests/network/http/http_server.h"
#include "tests/network/sockets/socket_fixture.h"
#include "tests/support/test_files.h"

namespace {

// The default time-out for cases that expect success. It is long enough that a loopback transfer
// never reaches it, so only the failure cases below, which pass 300 ms, end by time-out.
constexpr int32_t kPatientMs = 5000;
// Each target file starts with these bytes, so a failed transfer that keeps the file can be told
// apart from one that emptied or replaced it.
constexpr const char* kOld = "the old contents";

class HttpGetTest : public SocketTest {
 protected:
  void SetUp() override {
    SocketTest::SetUp();
    // The folder is named after the running test, so no two tests share files. Removing it first
    // clears whatever an earlier aborted run left there.
    dir = TestTempDir() + "/http_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    // Canonical form, so that comparing it with current_path in AFolderOfTheNameGivesWayToTheFile
    // holds even when the temporary folder is reached through a link.
    dir = std::filesystem::canonical(dir).string();
  }
  void TearDown() override {
    // Cleared here as well, so a test that fails early still does not leave the fake writer or the
    // steering backend of PortZeroMeansEighty in place for the next test.
    FileWriteFakeRemove();
    PlatNetSetBackend(nullptr);
    std::filesystem::remove_all(dir);
    SocketTest::TearDown();
  }

  // The target file, holding the old contents.
  std::string OldTarget(const char* name = "target.bin") {
    const std::string path = dir + "/" + name;
    // Rewritten on every call, so each case in a loop starts again from the old contents.
    WriteFileBytes(path, kOld);
    return path;
  }
  // Entries of the test's folder: a temporary file left behind shows here.
  int Entries() const {
    // Counts the folder's entries. Each test writes only its target, so a count of one means no
    // temporary file survived.
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
  }
  static int32_t ToFile(uint16_t port, const std::string& file, int32_t timeoutMs = kPatientMs,
                        const char* path = "/f") {
    // The client's result, 1 for a finished transfer and 0 for a failure in every case below.
    return HttpGetToFile(DynString("127.0.0.1"), DynString(path), port, DynString(file.c_str()), timeoutMs);
  }
  static std::string ToString(uint16_t port, int32_t maxLength, int32_t timeoutMs = kPatientMs) {
    const DynString text = HttpGetToString(DynString("127.0.0.1"), DynString("/s"), port, maxLength, timeoutMs);
    // Built from data and length rather than as a C string, so the comparison sees exactly the
    // length the client gave.
    return std::string(text.data, text.length);
  }

  std::string dir;
};

TEST_F(HttpGetTest, SendsTheExactRequest) {
  ScriptedServer server({Send("HTTP/1.1 200 OK\r\n\r\nok")});
  EXPECT_EQ(ToFile(server.port(), OldTarget(), kPatientMs, "/dir/page.html?q=1"), 1);
  // Request joins the server thread, so this compares the complete request as the server collected
  // it up to its empty line.
  EXPECT_EQ(server.Request(),
            "GET /dir/page.html?q=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\n"
            "Connection: Close\r\nUser-Agent: Vantrel\r\n\r\n");
  EXPECT_EQ(SockStartupCount(), 1) << "the client's own start-up is released";
  EXPECT_EQ(SockGetLastError(), 0);
}

// The system's connect sees port 80 when the caller gives 0; the connection
// itself is steered to the scripted server.
uint16_t connectedPort = 0;
// The connect hook below is a captureless lambda, so the scripted server's port reaches it through
// this global.
uint16_t steerTo = 0;

TEST_F(HttpGetTest, PortZeroMeansEighty) {
  ScriptedServer server({Send("HTTP/1.1 200 OK\r\n\r\nok")});
  steerTo = server.port();
  PlatNetBackend steering = PlatNetPosix();
  steering.connect = [](int32_t socket, const PlatNetAddress& address) {
    // The address holds the port in network order; converting it back gives the host value 80 that
    // the client chose for port 0.
    connectedPort = SockNetOrder16(address.port);
    PlatNetAddress steered = address;
    steered.port = SockNetOrder16(steerTo);
    // Only the port changes. The call still goes through the system's connect.
    return PlatNetPosix().connect(socket, steered);
  };
  PlatNetSetBackend(&steering);
  EXPECT_EQ(ToString(0, 100), "ok");
  EXPECT_EQ(connectedPort, 80);
}

// Each response goes once to a file (holding old contents) and once to a
// text; the text is the file's bytes up to the first zero byte.
TEST_F(HttpGetTest, BodyIsEverythingAfterTheFirstEmptyLine) {
  // Nine bytes holding zero bytes and an empty-line sequence. The length argument keeps the bytes
  // after the first zero, which a plain literal would drop.
  const std::string binary("a\0b\r\n\r\nc\0", 9);
  struct Case {
    const char* what;
    std::vector<ServerStep> script;
    std::string body;
  } cases[] = {
      {"CR LF lines", {Send("HTTP/1.1 200 OK\r\nServer: x\r\n\r\nbody\r\n\r\nmore")}, "body\r\n\r\nmore"},
      {"LF lines", {Send("HTTP/1.1 200 OK\nServer: x\n\nbody")}, "body"},
      {"CR inside the row", {Send("HTTP/1.1 200 OK\n\r\r\nbody")}, "body"},
      {"empty line ends a read",
       {Send("HTTP/1.1 200 OK\r\nA: b\r\n\r\n"), Pause(60), Send("next read")},
       "next read"},
      {"empty line split across reads",
       {Send("HTTP/1.1 200 OK\r\nA: b\r\n\r"), Pause(60), Send("\nsplit"), Pause(60), Send(" on")},
       "split on"},
      {"header in many reads",
       {Send("HTTP/1.1 2"), Pause(40), Send("00 OK\r\n"), Pause(40), Send("\r\nx")},
       "x"},
      {"chunked body kept raw",
       {Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n0\r\n\r\n")},
       "4\r\nWiki\r\n0\r\n\r\n"},
      {"length field ignored", {Send("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdefgh")}, "abcdefgh"},
      {"length field longer than the body", {Send("HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\nab")}, "ab"},
      {"error page", {Send("HTTP/1.1 404 Not Found\r\n\r\nno such page")}, "no such page"},
      {"no empty line", {Send("HTTP/1.1 200 OK\r\nA: b\r\n")}, ""},
      {"nothing at all", {}, ""},
      {"zero bytes in the body", {Send("HTTP/1.1 200 OK\r\n\r\n" + binary)}, binary},
  };
  // A ScriptedServer serves one connection, so each case runs its script twice: once against a
  // file and once into a text.
  for (const Case& c : cases) {
    const std::string target = OldTarget();
    {
      ScriptedServer server(c.script);
      EXPECT_EQ(ToFile(server.port(), target), 1) << c.what << ": " << SockLastErrorText();
    }
    EXPECT_EQ(ReadFileBytes(target), c.body) << c.what;
    ScriptedServer server(c.script);
    // The text stops at the first zero byte. For the binary case, "a\0b\r\n\r\nc\0" gives "a".
    EXPECT_EQ(ToString(server.port(), 1000), c.body.substr(0, c.body.find('\0'))) << c.what;
    EXPECT_EQ(Entries(), 1) << c.what << ": no temporary file stays";
  }
}

TEST_F(HttpGetTest, LargeBodiesArriveByteForByte) {
  // 3 << 20 is 3,145,728 bytes, far more than one read takes.
  std::string body(3 << 20, '\0');
  uint32_t v = 12345;
  for (char& b : body) {
    v = v * 1103515245u + 12345u;
    // '!' plus 0 to 89 gives codes 33 to 122, so no byte is zero or a line break.
    b = static_cast<char>('!' + (v >> 16) % 90);  // no zero byte, so the text holds it all
  }
  // Split at 100,000 bytes with a pause, so the body spans reads that arrive apart.
  const std::vector<ServerStep> script = {Send("HTTP/1.1 200 OK\r\n\r\n" + body.substr(0, 100000)), Pause(20),
                                          Send(body.substr(100000))};
  const std::string target = OldTarget();
  {
    ScriptedServer server(script);
    EXPECT_EQ(ToFile(server.port(), target), 1) << SockLastErrorText();
  }
  // Compared as a boolean, so a failure does not print two 3 MB strings.
  EXPECT_TRUE(ReadFileBytes(target) == body);
  ScriptedServer server(script);
  EXPECT_TRUE(ToString(server.port(), int32_t(body.size()) + 10) == body);
}

TEST_F(HttpGetTest, TextStopsAtItsMaximum) {
  const std::string body(100, 'z');
  const struct {
    int32_t maximum;
    size_t length;
  } cases[] = {{10, 10}, {0, 0}, {-3, 0}, {100, 100}, {INT32_MAX, 100}};
  for (const auto& c : cases) {
    ScriptedServer server({Send("HTTP/1.1 200 OK\r\n\r\n" + body)});
    EXPECT_EQ(ToString(server.port(), c.maximum), body.substr(0, c.length)) << c.maximum;
  }
  // A full text ends the transfer: a server that would stall after the first
  // ten bytes keeps nobody waiting.
  ScriptedServer stalling({Send("HTTP/1.1 200 OK\r\n\r\n0123456789abc"), Stall()});
  const auto start = std::chrono::steady_clock::now();
  // The time-out is 20 s but the call must end within 5 s, so the early return comes from the
  // filled text, not from the time-out.
  EXPECT_EQ(ToString(stalling.port(), 10, 20000), "0123456789");
  EXPECT_LT(MsSince(start), 5000);
}

TEST_F(HttpGetTest, CallersBufferTakesTheBodyAsText) {
  // Ten digits, a zero byte and "tail": 15 bytes in all.
  const std::string body = std::string("0123456789", 10) + std::string(1, '\0') + "tail";
  const std::string target = OldTarget();
  // Four bytes first and the rest after a pause, so the buffer is filled across two reads.
  ScriptedServer server({Send("HTTP/1.1 200 OK\r\n\r\n" + body.substr(0, 4)), Pause(40), Send(body.substr(4))});
  char buffer[16];
  // The 'X' fill shows exactly which bytes the client wrote.
  std::memset(buffer, 'X', sizeof buffer);
  // With a file beside it the transfer runs to the end: the file gets it all.
  EXPECT_EQ(HttpGet("127.0.0.1", "/", server.port(), target.c_str(), buffer, 13, kPatientMs), 1);
  EXPECT_EQ(ReadFileBytes(target), body);
  // The text stops at the zero byte after "0123456789", and the rest of the 13-byte buffer holds
  // zeros. "tail" never reaches the buffer.
  EXPECT_EQ(std::string(buffer, 13), std::string("0123456789\0\0\0", 13));
  EXPECT_EQ(buffer[13], 'X') << "nothing beyond the buffer's size";
}

// Failures after the file target was set up: the old file stays as it was and
// no temporary file is left behind.
TEST_F(HttpGetTest, AFailedTransferKeepsTheOldFile) {
  // One target for all cases. A case that fails to keep it breaks every later case too, and the
  // message says which case did it first.
  const std::string target = OldTarget();
  const std::string half = "HTTP/1.1 200 OK\r\n\r\nthe first half";
  struct Case {
    const char* what;
    std::vector<ServerStep> script;
    int32_t timeoutMs;
    int32_t error;
  } cases[] = {
      {"reset mid-body", {Send(half), Pause(40), Reset()}, kPatientMs, 10054},
      {"stall mid-body", {Send(half), Stall()}, 300, 10060},
      {"stall before answering", {Stall()}, 300, 10060},
  };
  for (const Case& c : cases) {
    ScriptedServer server(c.script);
    const auto start = std::chrono::steady_clock::now();
    // Each case expects result 0 and its own last error, as listed in the table.
    EXPECT_EQ(ToFile(server.port(), target, c.timeoutMs), 0) << c.what;
    EXPECT_EQ(SockGetLastError(), c.error) << c.what;
    // Under 5 s, so a stall ends by the 300 ms time-out and not by the server's own patience.
    EXPECT_LT(MsSince(start), 5000) << c.what;
    EXPECT_EQ(ReadFileBytes(target), kOld) << c.what;
    EXPECT_EQ(Entries(), 1) << c.what;
    EXPECT_EQ(SockStartupCount(), 1) << c.what;
  }
  // The text keeps what arrived before the failure.
  ScriptedServer server({Send(half), Stall()});
  // The text keeps the half body that arrived before the stall, while the file in the cases above
  // keeps nothing of it.
  EXPECT_EQ(ToString(server.port(), 100, 300), "the first half");
}

TEST_F(HttpGetTest, ARefusedConnectionFailsAtOnce) {
  const std::string target = OldTarget();
  const auto start = std::chrono::steady_clock::now();
  // The time-out is 20 s, yet the call must return within 5 s: a refusal ends the call without
  // waiting for the time-out.
  EXPECT_EQ(ToFile(ClosedTcpPort(), target, 20000), 0);
  EXPECT_EQ(SockGetLastError(), 10061);
  EXPECT_LT(MsSince(start), 5000);
  EXPECT_EQ(ReadFileBytes(target), kOld);
  EXPECT_EQ(Entries(), 1);
  EXPECT_EQ(ToString(ClosedTcpPort(), 100), "");
  EXPECT_EQ(SockStartupCount(), 1);
}

// Refused before any connection: the server never sees a client.
TEST_F(HttpGetTest, BadTargetsAndRequestLinesAreRefusedUpFront) {
  const std::string target = OldTarget();
  // A name of more than 1,100 bytes, past the 1023-byte limit the case names.
  const std::string longName = dir + "/" + std::string(1100, 'n');
  struct Case {
    const char* what;
    std::string host, path, file;
  } cases[] = {
      {"memory-file name", "127.0.0.1", "/", "mem://10.1000"},
      {"name over 1023 bytes", "127.0.0.1", "/", longName},
      {"missing folder", "127.0.0.1", "/", dir + "/no/such/folder/file"},
      {"empty name", "127.0.0.1", "/", ""},
      {"line feed in the path", "127.0.0.1", "/a\nX-Evil: 1", target},
      {"carriage return in the path", "127.0.0.1", "/a\rb", target},
      {"line feed in the host", "127.0.0.1\nX-Evil: 1", "/", target},
  };
  for (const Case& c : cases) {
    ScriptedServer server({Send("HTTP/1.1 200 OK\r\n\r\nnew")});
    // A null buffer of size 0 with a file target and a short time-out, so only the file path and
    // the request line decide the outcome.
    EXPECT_EQ(HttpGet(c.host.c_str(), c.path.c_str(), server.port(), c.file.c_str(), nullptr, 0, 300), 0)
        << c.what;
    // This stops the server's wait. False means no client ever connected, so each refusal came
    // before the connection.
    EXPECT_FALSE(server.StopAndTellConnected()) << c.what;
    EXPECT_EQ(ReadFileBytes(target), kOld) << c.what;
    EXPECT_EQ(Entries(), 1) << c.what;
  }
}

TEST_F(HttpGetTest, AFullDiskIsAFailedTransfer) {
  const std::string target = OldTarget();
  FileWriteFake disk;
  // Five bytes of room for a ten-byte body, so the write fails partway through.
  disk.spaceLeft = 5;
  FileWriteFakeInstall(&disk);
  ScriptedServer server({Send("HTTP/1.1 200 OK\r\n\r\n0123456789")});
  EXPECT_EQ(ToFile(server.port(), target), 0);
  FileWriteFakeRemove();
  EXPECT_EQ(ReadFileBytes(target), kOld);
  EXPECT_EQ(Entries(), 1);
}

TEST_F(HttpGetTest, AFolderOfTheNameGivesWayToTheFile) {
  const std::string folder = dir + "/target";
  std::filesystem::create_directory(folder);
  // Saved so the test can restore the working directory it changes below.
  const std::filesystem::path before = std::filesystem::current_path();
  {
    ScriptedServer server({Send("HTTP/1.1 200 OK\r\n\r\nfile now")});
    // The working directory is set inside the folder that must give way. The check after the
    // transfer shows the client moved to the folder's parent.
    std::filesystem::current_path(folder);
    // The target path names the folder itself.
    EXPECT_EQ(ToFile(server.port(), folder), 1);
  }
  EXPECT_EQ(ReadFileBytes(folder), "file now");
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir)) << "stepped out of the folder first";
  std::filesystem::current_path(before);
  // A failed transfer leaves the folder standing.
  std::filesystem::remove(folder);
  std::filesystem::create_directory(folder);
  // A refused connection has to leave the folder in place.
  EXPECT_EQ(ToFile(ClosedTcpPort(), folder), 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
