// The message session of one program: its players, what the worker hands
// the main thread (inbox, replies, departed), and the state shared between
// the two threads. Every field is read and changed under `lock`, except the
// two slots (see below) and the flags marked atomic, which the worker also
// peeks at between sends.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <mutex>
#include <vector>

#include "network/session/session_packet_internal.h"
#include "network/sockets/socket_wait.h"
#include "network/threads.h"
#include "values/text/dyn_string.h"

// How long a program waits for the host's answer to a registration or a
// question: 250 looks 20 ms apart.
constexpr uint32_t kNetAnswerWaitMs = 5000;

// A text message held for a local player: its sender and its text, already
// cut at its first zero byte.
struct NetMessage {
  uint16_t from = 0;
  DynString text;
};

// What one message held for a local player counts against its bound: its
// text's buffer and its record.
inline size_t NetMessageBytes(const NetMessage& message) { return sizeof(NetMessage) + message.text.capacity; }

struct NetPlayer {
  // In hostPlayers the slot of the connection that announced the player; -1
  // in localPlayers.
  int32_t slot = -1;
  // The assigned id, or one of the waiting states kNetIdBuilding,
  // kNetIdToAnnounce, kNetIdAnnounced.
  uint16_t id = kNetIdBuilding;
  uint8_t isQuery = 0;
  uint8_t createdOnHost = 0;
  char name[kNetNameSize] = {};
  std::deque<NetMessage> messages;  // oldest first
  size_t messageBytes = 0;          // what messages hold, by NetMessageBytes
};

class NetSession {
 public:
  uint16_t nextPlayerId = kNetFirstPlayerId;
  uint16_t queryId = 0;
  // The listening slot while hosting, and this program's connection to the
  // host (the hosting program has one to itself). Changed only by host and
  // join before the worker starts, by the stop procedure after it ended, and
  // by the worker at its end (with hostSendLock held for hostSlot).
  std::atomic<int32_t> listenSlot{-1};
  std::atomic<int32_t> hostSlot{-1};
  std::list<NetPlayer> localPlayers;
  std::list<NetPlayer> hostPlayers;  // in the hosting program
  uint8_t isHost = 0;
  std::atomic<uint8_t> stopRequested{1};
  uint8_t running = 0;
  uint8_t acceptJoins = 1;
  Mutex* lock = nullptr;
  std::vector<NetPacket> inbox;   // packets read in the worker's current pass
  std::deque<NetPacket> replies;  // the host's answers to this program's requests
  // Answers still to come for questions that gave up waiting: the host
  // answers every question in order, so these are the next answers to come,
  // and each is dropped as it comes.
  uint32_t owedAnswers = 0;
  std::vector<uint16_t> departed; // in the hosting program, ids of players that left
  // The "from" of the message NetReadMessage took last (main thread only).
  uint16_t lastSender = 0;

  // Signalled by the main thread when the worker has work no socket shows
  // (a player to announce, a stop, joins let in again): an idle worker's
  // wait ends at once.
  SockWake wake;
  // Notified under the lock when the worker has filed answers or ids, and
  // when it has ended: the main thread's waits for them end at once.
  std::condition_variable_any changed;

  // Writes to hostSlot come from both threads; each packet goes out whole
  // under this lock.
  std::mutex hostSendLock;
  // Set when a write to the host failed: the stream may hold part of a
  // packet, so the worker ends the session as if the host had gone.
  std::atomic<bool> hostBroken{false};
  // Whether the socket-layer reference host or join took is still held; the
  // stop procedure releases that one and no other.
  std::atomic<bool> holdsSockets{false};
};

// A new idle session with its lock (engine start-up's step). When the lock
// cannot be made it stays null, and the session refuses to host or join.
NetSession* NetSessionNew();
// Frees the lock, the lists and the session. A session whose worker could
// not be stopped is left alive for the worker (the process is ending).
void NetSessionDelete(NetSession* session);
// The program's session (the engine's), null before start-up and after shutdown.
NetSession* NetSessionOf();

// Scoped hold of the session's lock (flat: never taken twice by one thread).
class NetSessionLock {
 public:
  explicit NetSessionLock(NetSession& session) : session_(session) { MutexLock(&session_.lock); }
  ~NetSessionLock() { MutexUnlock(&session_.lock); }
  NetSessionLock(const NetSessionLock&) = delete;
  NetSessionLock& operator=(const NetSessionLock&) = delete;

 private:
  NetSession& session_;
};

// Called with the lock held (through NetSessionLock): waits until done()
// holds or ms have passed, letting the lock go while it waits; done()'s last
// answer. Woken by `changed`.
template <typename Done>
bool NetSessionWaitFor(NetSession& session, uint32_t ms, Done done) {
  struct Lockable {
    NetSession& s;
    void lock() { MutexLock(&s.lock); }
    void unlock() { MutexUnlock(&s.lock); }
  } held{session};
  return session.changed.wait_for(held, std::chrono::milliseconds(ms), done);
}

// Writes a packet to hostSlot under the send lock: 1 when bytes went out; 0
// when there is no host connection or the write failed (which ends the session).
int32_t NetSendToHost(NetSession& session, const NetPacket& packet);
// The leave packet (kind 4, from the id) for an id from 1 to 0xFEFF; other ids send nothing.
void NetSendLeave(NetSession& session, uint16_t id);

// Under the lock: removes every record of the list with the slot (or the id),
// with its messages; the ids removed, in list order.
std::vector<uint16_t> NetRemovePlayersOnSlot(std::list<NetPlayer>& players, int32_t slot);
std::vector<uint16_t> NetRemovePlayersWithId(std::list<NetPlayer>& players, uint16_t id);
// The first record with the id, or null.
NetPlayer* NetFindPlayer(std::list<NetPlayer>& players, uint16_t id);

// The join packet announcing the record (kind 1, to the host, from 0).
NetPacket NetAnnouncementPacket(const NetPlayer& player);

// Registers a local player (a named one, or with no name the query
// pseudo-player), waits up to 5 s for the host's id and returns it, or 0.
uint16_t NetRegisterPlayer(NetSession& session, const char* name, uint32_t nameLength);

// The stop procedure: ends the worker (waiting a bounded time), closes the
// listening and host slots, releases the session's socket-layer reference and
// resets the counters. False when the worker did not end in time; nothing
// else is then touched.
bool NetStopSessionOf(NetSession& session);
// Steps 2 to 4 of the stop procedure, also the worker's own end.
void NetSessionWindDown(NetSession& session);

// Asks the host (a request of the kind, with the u16 argument when given)
// and waits up to 5 s for the answer of the same kind; registers the query
// pseudo-player first when there is none. False without an answer.
bool NetAskHost(NetSession& session, uint8_t kind, const uint16_t* argument, NetPacket* answer);

// A packet's payload as text: up to its first zero byte, never beyond its length.
DynString NetPacketText(const NetPacket& packet);

// The worker's entry: returns 0 when it ends.
uint32_t NetRunSessionThread(void* session);
