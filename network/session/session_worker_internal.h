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
    bool ready = true;       // showed something at the pass's look (or is new): worth a read
  };

  // Each pass begins with a look at every socket that can bring work: up to
  // timeoutMs for one of them or the main thread's wake-up, no wait at all
  // after a busy pass. A read is tried only where the look saw something or
  // whole packets are already held, so a quiet connection costs no call.
  void LookForWork(int32_t timeoutMs);

  // The steps of one pass; each gives whether it did anything. Packets read
  // gather in arrived_ and become the inbox when the pass takes the lock.
  void MarkAnnouncements();  // under the lock
  bool SendAnnouncements();
  bool ReadHost(bool* hostGone);
  // Reads the slot's next packet into arrived_; the reader's answer.
  PacketReader::Result ReadInto(PacketReader& reader, int32_t slot);
  bool AcceptParticipant();
  bool ReadParticipants();
  bool FlushParticipants();
  void Drop(size_t index);

  // The steps under the lock.
  void AdmitParticipantPackets();
  void DeliverLocally();
  void ServeAsHost();
  void TakeAnswers();
  void Forward(const NetPacket& packet);
  void Join(const NetPacket& packet);
  void Leave(const NetPacket& packet);
  void Answer(const NetPacket& request);
  // Keeps the inbox packets for which keep(packet) holds, in their order;
  // keep sees every packet once, first to last.
  template <typename Keep>
  void KeepInbox(Keep keep);
  // Queues a packet for a participant's connection, sent at the end of the
  // pass; a queue that overflows marks the connection broken.
  void SendTo(int32_t slot, const NetPacket& packet);
  // The same for a packet already encoded.
  void SendBytesTo(int32_t slot, const uint8_t* bytes, int32_t n);
  bool FromItsOwnConnection(const NetPacket& packet);
  // The participant connection on the slot, or null.
  Participant* ParticipantOn(int32_t slot);

  NetSession& s_;
  std::vector<Participant> participants_;
  std::vector<SockWaitEntry> waitSet_;
  std::vector<NetPacket> arrived_;        // this pass's packets, before they are the inbox
  std::vector<NetPacket> announcements_;  // this pass's join packets for the host
  PacketReader hostReader_;
  int32_t hostSlot_ = -1;
  bool hosting_ = false;
  bool accepting_ = true;    // acceptJoins as the pass read it
  bool hostReady_ = true;    // the host connection showed something at the look
  bool listenReady_ = true;  // a connection waits to be accepted
};
