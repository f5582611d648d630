// Seven programs in one session under steady load: this one hosts with two
// players, six copies of it join with one to three players each, and every
// player sends 20,000 numbered messages at 2,000 a second, in turn to all and
// to one other player. Every addressee must get each message once, each
// sender's in the order sent, every byte as sent (each message carries the
// checksum of its bytes). The suite runs apart and alone: the load is its
// own, not whatever else the machine runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/network/session/session_fixture.h"
#include "tests/network/session/session_programs.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCopies = 6;
constexpr int kHostPlayers = 2;
constexpr int kMessages = 20000;
constexpr int kPerSecond = 2000;

int PlayersOfCopy(int index) { return index % 3 + 1; }

int AllPlayers() {
  int n = kHostPlayers;
  for (int i = 0; i < kCopies; ++i) n += PlayersOfCopy(i);
  return n;
}

// FNV-1a of the bytes.
uint32_t Checksum(const char* bytes, size_t n) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<uint8_t>(bytes[i])) * 16777619u;
  return h;
}

constexpr size_t kChecksumChars = 9;  // a blank and eight hexadecimal digits

// The text of a sender's message number seq: its sender and number, bytes
// made from both of a length that varies, and the checksum of all before it.
std::string MessageText(uint16_t sender, int seq) {
  char head[32];
  std::snprintf(head, sizeof head, "%u %d ", sender, seq);
  std::string text(head);
  const size_t fill = 8 + static_cast<size_t>(seq * 37 + sender) % 300;
  text.resize(text.size() + fill);
  for (size_t i = 0; i < fill; ++i) {
    text[text.size() - fill + i] = static_cast<char>('!' + (static_cast<size_t>(seq) * 7 + i * 13 + sender) % 90);
  }
  char sum[kChecksumChars + 1];
  std::snprintf(sum, sizeof sum, " %08x", Checksum(text.data(), text.size()));
  return text + sum;
}

// Whether a message came whole (its checksum holds), with its sender and number.
bool ReadNumbered(const DynString& text, unsigned* sender, int* seq) {
  if (text.length <= kChecksumChars) return false;
  const size_t body = text.length - kChecksumChars;
  char sum[kChecksumChars + 1];
  std::snprintf(sum, sizeof sum, " %08x", Checksum(text.data, body));
  return std::memcmp(sum, text.data + body, kChecksumChars) == 0 && std::sscanf(text.data, "%u %d", sender, seq) == 2;
}

// Even numbers go to all, odd ones to one other player picked from both.
uint16_t AddresseeOf(uint16_t sender, int seq, const std::vector<uint16_t>& ids) {
  if (seq % 2 == 0) return 0;
  size_t k = static_cast<size_t>(seq / 2 * 7 + sender) % ids.size();
  if (ids[k] == sender) k = (k + 1) % ids.size();
  return ids[k];
}

bool AddressedTo(uint16_t receiver, uint16_t sender, int seq, const std::vector<uint16_t>& ids) {
  const uint16_t to = AddresseeOf(sender, seq, ids);
  return to == 0 || to == receiver;
}

// One program's part: its players send on schedule and read everything
// addressed to them, checking each message against what must come next from
// its sender. Returns what went wrong, empty when nothing did.
std::string PlayTheProgramsPart(const std::vector<uint16_t>& mine) {
  // Everybody's ids, once all have registered, in the host's order.
  const int all = AllPlayers();
  const auto registerBy = Clock::now() + std::chrono::seconds(30);
  while (NetCountPlayers() < all && Clock::now() < registerBy) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::vector<uint16_t> ids;
  for (int i = 0; i < all; ++i) ids.push_back(NetGetPlayerIdAt(static_cast<uint16_t>(i)));
  for (uint16_t id : ids) {
    if (id == 0) return "not every player registered";
  }

  // What each of this program's players must get: from every other player,
  // the numbers addressed to it, in order.
  struct Stream {
    int next = 0;   // the next number expected
    int count = 0;  // how many have come
    int owed = 0;   // how many must come
  };
  std::map<std::pair<uint16_t, uint16_t>, Stream> streams;  // (receiver, sender)
  int owedInAll = 0;
  for (uint16_t r : mine) {
    for (uint16_t s : ids) {
      if (s == r) continue;
      Stream& st = streams[{r, s}];
      for (int seq = 0; seq < kMessages; ++seq) st.owed += AddressedTo(r, s, seq, ids);
      while (st.next < kMessages && !AddressedTo(r, s, st.next, ids)) ++st.next;
      owedInAll += st.owed;
    }
  }

  std::string fault;
  int got = 0;
  int sent = 0;
  const auto start = Clock::now();
  const auto giveUp = start + std::chrono::seconds(kMessages / kPerSecond + 60);
  while ((got < owedInAll || sent < kMessages) && fault.empty() && Clock::now() < giveUp) {
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const int due = std::min(kMessages, static_cast<int>(seconds * kPerSecond) + 1);
    for (; sent < due; ++sent) {
      for (uint16_t me : mine) {
        const std::string text = MessageText(me, sent);
        if (!NetSendMessage(me, AddresseeOf(me, sent, ids), DynString(text.c_str()))) return "a send failed";
      }
    }
    bool any = false;
    for (uint16_t me : mine) {
      while (fault.empty()) {
        const DynString text = NetReadMessage(me);
        if (text.empty()) break;
        any = true;
        ++got;
        const uint16_t from = NetGetLastSender();
        unsigned sender = 0;
        int seq = -1;
        auto found = streams.find({me, from});
        if (!ReadNumbered(text, &sender, &seq) || sender != from || found == streams.end()) {
          fault = "player " + std::to_string(me) + " got a message that is not whole or not its sender's: " +
                  std::string(text.data, std::min<uint32_t>(text.length, 20));
          break;
        }
        Stream& st = found->second;
        if (seq != st.next) {
          fault = "player " + std::to_string(me) + " expected " + std::to_string(st.next) + " from " +
                  std::to_string(from) + " and got " + std::to_string(seq);
        }
        ++st.count;
        for (++st.next; st.next < kMessages && !AddressedTo(me, from, st.next, ids);) ++st.next;
      }
    }
    if (!any) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (!fault.empty()) return fault;
  if (got != owedInAll || sent != kMessages) {
    return "got " + std::to_string(got) + " of " + std::to_string(owedInAll) + " messages, sent " +
           std::to_string(sent) + " of " + std::to_string(kMessages) + " a player";
  }
  return "";
}

// A joining copy with its players: 0 when its part went well.
int JoinedProgram(uint16_t port, int players) {
  const bool joined = JoinHere(port);
  std::vector<uint16_t> mine;
  for (int i = 0; joined && i < players; ++i) mine.push_back(NetCreatePlayer(DynString("copy")));
  if (!joined || mine.empty() || mine.back() == 0) {
    std::fprintf(stderr, "joined program: could not join and register\n");
    return 2;
  }
  const std::string fault = PlayTheProgramsPart(mine);
  if (!fault.empty()) std::fprintf(stderr, "joined program: %s\n", fault.c_str());
  // Done: its players leave, which tells the host, and it stays until the
  // host ends the session.
  for (uint16_t id : mine) NetRemovePlayer(id);
  while (NetIsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return fault.empty() ? 0 : 3;
}

struct JoinedRole {
  JoinedRole() {
    std::string role;
    uint16_t port;
    int players = 0;
    if (ProgramCopyRole(&role, &port) && std::sscanf(role.c_str(), "load %d", &players) == 1) {
      _exit(JoinedProgram(port, players));
    }
  }
} joinedRole;

class SessionLoad : public SessionTest {};

TEST_F(SessionLoad, SevenProgramsUnderSteadyLoadLoseReorderAndChangeNothing) {
  ASSERT_EQ(NetHostSession(port), 1);
  std::vector<uint16_t> mine;
  for (int i = 0; i < kHostPlayers; ++i) mine.push_back(NetCreatePlayer(DynString("host")));
  ASSERT_NE(mine.back(), 0);
  std::vector<pid_t> copies;
  for (int i = 0; i < kCopies; ++i) {
    copies.push_back(StartProgramCopy(("load " + std::to_string(PlayersOfCopy(i))).c_str(), port));
  }
  EXPECT_EQ(PlayTheProgramsPart(mine), "");
  // Each copy's players leave once it has checked its part; then the session ends.
  const auto doneBy = Clock::now() + std::chrono::seconds(60);
  while (NetCountPlayers() > kHostPlayers && Clock::now() < doneBy) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  NetStopSession();
  EXPECT_TRUE(WaitProgramCopies(copies)) << "a joined program found a fault (its words are above)";
}

}  // namespace
