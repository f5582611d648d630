// The session's worker: the one thread that reads the network. Each pass it
// announces new local players, reads what the host sent, and in the hosting
// program accepts and reads participants, keeps the table of all players,
// forwards messages and answers requests. It holds the session's lock for
// its bookkeeping; it never waits on a peer (sends to participants are
// queued and go out as the peer takes them).
#pragma once
#include <cstdint>
#include <vector>

#include "network/session/net_session.h"
#include "network/session/outgoing_queue_internal.h"
#include "network/session/packet_reader_internal.h"
#include "network/sockets/socket_wait.h"

// At most this many participant connections; one more is closed at once.
constexpr size_t kNetMostParticipants = 128;
// Players one connection may announce over its life; later announcements
// on it are ignored, so one peer cannot take every player id.
constexpr uint32_t kNetMostPlayersPerConnection = 256;
// Messages kept for one local player that its program has not read; later
// ones are dropped until it reads, so no peer can fill the program's memory.
constexpr size_t kNetMostWaitingMessages = 8192;
// Answers of the host kept until a question takes them, with the same bound:
// a host cannot fill the program's memory with answers nobody asked for.
constexpr size_t kNetMostWaitingReplies = kNetMostWaitingMessages;

class SessionWorker {
 public:
  explicit SessionWorker(NetSession& session) : s_(session) {}
  void Run();

 private:
  struct Participant {
    int32_t slot = -1;
    PacketReader reader;
    OutgoingQueue outgoing;
    bool broken = false;  // its sends failed or fell too far behind: dropped at the next read
    uint32_t announced = 0;  // players it was given ids for
  };

  // The steps of one pass; each gives whether it did anything.
  bool Announce();
  bool ReadHost(bool* hostGone);
  bool AcceptParticipant();
  bool ReadParticipants();
  bool FlushParticipants();
  void Drop(size_t index);
  // The idle pass's end: waits up to 10 ms for any of the session's sockets
  // or the main thread's wake-up.
  void WaitForWork();

  // The steps under the lock.
  void AdmitParticipantPackets();
  void DeliverLocally();
  void ServeAsHost();
  void TakeAnswers();
  void Forward(const NetPacket& packet);
  void Join(const NetPacket& packet);
  void Leave(const NetPacket& packet);
  void Answer(const NetPacket& request);
  // Queues a packet for a participant's connection, sent at the end of the
  // pass; a queue that overflows marks the connection broken.
  void SendTo(int32_t slot, const NetPacket& packet);
  bool FromItsOwnConnection(const NetPacket& packet);
  // The participant connection on the slot, or null.
  Participant* ParticipantOn(int32_t slot);

  NetSession& s_;
  std::vector<Participant> participants_;
  std::vector<SockWaitEntry> waitSet_;
  PacketReader hostReader_;
  int32_t hostSlot_ = -1;
  bool hosting_ = false;
};
