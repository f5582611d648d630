// The session's worker: the one thread that reads the network. Each pass it
// announces new local players, reads what the host sent, and in the hosting
// program accepts and reads participants, keeps the table of all players,
// forwards messages and answers requests. It holds the session's lock for
// its bookkeeping. It never waits on a participant: sends to participants
// are queued and go out as the peer takes them. What a joined program's
// worker writes to its host (announcements, ids given back) goes out whole
// like the main thread's writes, waiting up to the send limit for a host
// that takes nothing. The hosting program's worker writes nothing to its own
// connection: what the host has for its own program it hands over directly.
#pragma once
#include <chrono>
#include <cstdint>
#include <vector>

#include "network/session/net_session.h"
#include "network/session/outgoing_queue_internal.h"
#include "network/session/packet_reader_internal.h"
#include "network/sockets/socket_address.h"
#include "network/sockets/socket_wait.h"

// At most this many participant connections; one more is closed at once.
constexpr size_t kNetMostParticipants = 128;
// Players one connection may announce over its life; later announcements
// on it are ignored, so one peer cannot take every player id.
constexpr uint32_t kNetMostPlayersPerConnection = 256;
// What one local player may hold unread (NetMessageBytes): later messages are
// dropped until its program reads, so no peer can fill the program's memory.
// The bound is of bytes, so that small messages are not cut off long before
// the memory is used.
constexpr size_t kNetMostWaitingBytes = 8 * 1024 * 1024;
// Answers of the host kept until a question takes them: a host cannot fill
// the program's memory with answers nobody asked for.
constexpr size_t kNetMostWaitingReplies = 8192;
// After an accept failed for want of a descriptor or a slot, the listening
// socket (which stays readable while the connection waits) is left alone for
// this long, so that the worker does not spin on it.
constexpr int32_t kNetAcceptRetryMs = 100;

class SessionWorker {
 public:
  explicit SessionWorker(NetSession& session) : s_(session) {}
  void Run();

 private:
  using Clock = std::chrono::steady_clock;

  struct Participant {
    int32_t slot = -1;
    PacketReader reader;
    OutgoingQueue outgoing;
    bool broken = false;  // its sends failed or fell too far behind: dropped at the next read
    uint32_t announced = 0;  // players it was given ids for
    bool ready = true;       // showed something at the pass's look (or is new): worth a read
  };

  // Each pass begins with a look at every socket that can bring work: up to
  // timeoutMs for one of them or the main thread's wake-up, no wait at all
  // after a busy pass. A read is tried only where the look saw something or
  // whole packets are already held, so a quiet connection costs no call.
  void LookForWork(int32_t timeoutMs);
  // Whether the listening socket is worth a look and an accept now.
  bool Listening() const;

  // The steps of one pass; each gives whether it did anything. Packets read
  // gather in arrived_ and become the inbox when the pass takes the lock.
  bool MarkAnnouncements();  // under the lock
  bool SendForHost();
  bool ReadHost(bool* hostGone);
  // Reads the slot's next packet into arrived_; the reader's answer.
  PacketReader::Result ReadInto(PacketReader& reader, int32_t slot);
  bool AcceptParticipant();
  bool ReadParticipants();
  bool FlushParticipants();
  void Drop(size_t index);

  // The steps under the lock. The inbox is served in one walk, packet by
  // packet in the order they came, so that every addressee gets each
  // sender's messages in the order they were sent, however addressed.
  void ServeInbox();
  // A packet the host sent this program: a message for a local player, an
  // id for a registration, an answer to a question.
  void TakeFromHost(const NetPacket& packet);
  // A packet a participant sent the host.
  void ServeParticipant(const NetPacket& packet);
  bool Admitted(const NetPacket& packet);
  // Hands a text message to the first local player with the id; false when
  // there is none.
  bool DeliverText(uint16_t to, const NetPacket& packet);
  void TakeJoinAnswer(uint16_t id);
  void FileReply(const NetPacket& packet);
  void Forward(const NetPacket& packet);
  void Join(const NetPacket& packet);
  // Adds the player a join announces to the table: its id, or 0 when the
  // join is refused (joins closed, no ids left, the connection's share used).
  uint16_t AddPlayer(const NetPacket& packet);
  void Leave(uint16_t id);
  void Answer(const NetPacket& request);
  // Sends a packet to a participant's connection: queued, sent at the end of
  // the pass, a queue that overflows marking the connection broken; for the
  // hosting program's own connection it is taken here and now.
  void SendTo(int32_t slot, const NetPacket& packet);
  // Queues encoded packets for a participant's connection (not the own one).
  void QueueFor(int32_t slot, const uint8_t* bytes, int32_t n);
  bool FromItsOwnConnection(const NetPacket& packet);
  // The participant connection on the slot, or null.
  Participant* ParticipantOn(int32_t slot);

  NetSession& s_;
  std::vector<Participant> participants_;
  std::vector<SockWaitEntry> waitSet_;
  std::vector<NetPacket> arrived_;  // this pass's packets, before they are the inbox
  // What a joined program's worker writes to its host, sent as each pass begins:
  // this pass's announcements and the ids the last pass gave back.
  std::vector<NetPacket> forHost_;
  PacketReader hostReader_;
  int32_t hostSlot_ = -1;
  bool hosting_ = false;
  bool accepting_ = true;    // acceptJoins as the pass read it
  bool hostReady_ = true;    // the host connection showed something at the look
  bool listenReady_ = true;  // a connection waits to be accepted
  bool told_ = false;        // ids or answers were filed for the main thread's waits
  // In the hosting program: the address of its own end of its connection to
  // itself (the peer the accepted side shows), and that accepted participant
  // connection once it is known (-1 until then).
  SocketAddress ownEnd_ = SockNoAddress;
  int32_t ownSlot_ = -1;
  Clock::time_point acceptPausedUntil_{};
};
