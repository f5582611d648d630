#include "network/session/session_worker_internal.h"

#include "network/sockets/socket_layer.h"
#include "network/sockets/socket_wait.h"

namespace {

// A host that floods its connection still lets the pass go on.
constexpr int kMostHostPacketsPerPass = 256;
// An idle pass waits at most this long for something to do, so that an idle
// session still looks at its state (and costs) no more than 100 times a second.
constexpr int32_t kIdleWaitMs = 10;

}  // namespace

uint32_t NetRunSessionThread(void* session) {
  SessionWorker(*static_cast<NetSession*>(session)).Run();
  return 0;
}

void SessionWorker::Run() {
  // Host and join set running and cleared stopRequested before starting this
  // thread; clearing it again here would undo a stop asked for meanwhile.
  hostSlot_ = s_.hostSlot.load();
  hosting_ = s_.listenSlot.load() != -1;
  // The hosting program's connection to itself shows, once accepted, this
  // end's address as its peer.
  if (hosting_) ownEnd_ = SockGetLocalAddress(hostSlot_);
  participants_.reserve(kNetMostParticipants);
  bool busy = true;  // the first pass looks without waiting
  for (;;) {
    LookForWork(busy ? 0 : kIdleWaitMs);
    {
      NetSessionLock hold(s_);
      if (s_.stopRequested || s_.hostBroken) break;
      accepting_ = s_.acceptJoins != 0;
      busy = MarkAnnouncements();
    }
    busy |= SendForHost();
    bool hostGone = false;
    busy |= ReadHost(&hostGone);
    if (hostGone) break;
    if (hosting_) {
      busy |= FlushParticipants();
      busy |= AcceptParticipant();
      busy |= ReadParticipants();
    }
    {
      NetSessionLock hold(s_);
      // Each pass empties the inbox: this pass's packets become it whole.
      s_.inbox.swap(arrived_);
      busy |= !s_.inbox.empty();
      ServeInbox();
      s_.inbox.clear();
      // Ids or answers may have come for the main thread's waits.
      if (told_) s_.changed.notify_all();
      told_ = false;
    }
    if (hosting_) busy |= FlushParticipants();
  }
  for (const Participant& p : participants_) SockClose(p.slot);
  participants_.clear();
  NetSessionWindDown(s_);
  NetSessionLock hold(s_);
  s_.running = 0;
  // Under the lock: the stop procedure's wait cannot see running 0, and the
  // session be deleted, before this has returned.
  s_.changed.notify_all();
}

bool SessionWorker::Listening() const {
  // Until its own connection is in, the hosting program looks for it even
  // while joins are closed; after a failed accept it leaves the socket be.
  return hosting_ && (accepting_ || ownSlot_ == -1) && Clock::now() >= acceptPausedUntil_;
}

void SessionWorker::LookForWork(int32_t timeoutMs) {
  // What can bring work: the host connection, new connections while joins
  // are let in, every participant (and its room for queued bytes), and the
  // main thread's wake-up for what no socket shows.
  waitSet_.clear();
  waitSet_.push_back(SockWaitEntry{hostSlot_, 0, 0});
  const bool listening = Listening();
  if (listening) waitSet_.push_back(SockWaitEntry{s_.listenSlot.load(), 0, 0});
  if (hosting_) {
    for (const Participant& p : participants_) {
      waitSet_.push_back(SockWaitEntry{p.slot, static_cast<uint8_t>(p.outgoing.empty() ? 0 : 1), 0});
    }
  }
  if (SockWaitSlots(waitSet_.data(), static_cast<int32_t>(waitSet_.size()), &s_.wake, timeoutMs) < 0) {
    // Without a look to be had, the pass sleeps its time as a bare loop
    // would and then tries every socket.
    if (timeoutMs > 0) ThreadSleep(timeoutMs);
    for (SockWaitEntry& e : waitSet_) e.ready = 1;
  }
  size_t next = 0;
  hostReady_ = waitSet_[next++].ready != 0;
  listenReady_ = listening && waitSet_[next++].ready != 0;
  if (hosting_) {
    for (Participant& p : participants_) p.ready = waitSet_[next++].ready != 0;
  }
}

bool SessionWorker::MarkAnnouncements() {
  // The hosting program announces its players itself, in order with what
  // it sends: this worker writes nothing to its own connection.
  if (hosting_) return false;
  // The records are marked before the lock goes: the main thread adds and
  // removes local players meanwhile.
  bool marked = false;
  for (NetPlayer& p : s_.localPlayers) {
    if (p.id != kNetIdToAnnounce) continue;
    forHost_.push_back(NetAnnouncementPacket(p));
    p.id = kNetIdAnnounced;
    marked = true;
  }
  return marked;
}

bool SessionWorker::SendForHost() {
  if (forHost_.empty()) return false;
  for (const NetPacket& packet : forHost_) NetSendToHost(s_, packet);
  forHost_.clear();
  return true;
}

PacketReader::Result SessionWorker::ReadInto(PacketReader& reader, int32_t slot) {
  NetPacket& packet = arrived_.emplace_back();
  const PacketReader::Result r = reader.Read(slot, &packet);
  if (r != PacketReader::kPacket) arrived_.pop_back();
  return r;
}

bool SessionWorker::ReadHost(bool* hostGone) {
  if (!hostReady_ && !hostReader_.HoldsWholePacket()) return false;
  bool busy = false;
  for (int i = 0; i < kMostHostPacketsPerPass; ++i) {
    const PacketReader::Result r = ReadInto(hostReader_, hostSlot_);
    if (r != PacketReader::kPacket) {
      if (r != PacketReader::kNothingYet) *hostGone = true;
      break;
    }
    busy = true;
  }
  return busy;
}

bool SessionWorker::AcceptParticipant() {
  if (!listenReady_) return false;
  SocketAddress peer = SockNoAddress;
  const int32_t slot = SockAcceptTcp(s_.listenSlot.load(), &peer);
  if (slot < 0) {
    // No descriptor or no slot left: the waiting connection keeps the
    // socket readable, so it is tried again only after a while.
    if (SockGetLastError() != kNetErrorWouldBlock) {
      acceptPausedUntil_ = Clock::now() + std::chrono::milliseconds(kNetAcceptRetryMs);
    }
    return false;
  }
  const bool own = ownSlot_ == -1 && SockSameAddress(peer, ownEnd_);
  if (!own && (!accepting_ || participants_.size() >= kNetMostParticipants)) {
    SockClose(slot);
    return true;
  }
  if (own) ownSlot_ = slot;
  participants_.push_back(Participant{slot, {}, {}, false});
  return true;
}

bool SessionWorker::ReadParticipants() {
  bool busy = false;
  for (size_t i = 0; i < participants_.size();) {
    Participant& p = participants_[i];
    if (!p.broken && !p.ready && !p.reader.HoldsWholePacket()) {
      ++i;
      continue;
    }
    const PacketReader::Result r = p.broken ? PacketReader::kClosed : ReadInto(p.reader, p.slot);
    if (r == PacketReader::kNothingYet) {
      ++i;
      continue;
    }
    busy = true;
    if (r == PacketReader::kPacket) {
      ++i;
      continue;
    }
    // Closed, failed, or a length that cannot be followed: the last
    // connection takes this one's place, so the same index is read next.
    Drop(i);
  }
  return busy;
}

void SessionWorker::Drop(size_t index) {
  const int32_t slot = participants_[index].slot;
  {
    // Every player that came on the connection leaves with it.
    NetSessionLock hold(s_);
    const std::vector<uint16_t> gone = NetRemovePlayersOnSlot(s_.hostPlayers, slot);
    if (s_.isHost) s_.departed.insert(s_.departed.end(), gone.begin(), gone.end());
  }
  if (slot == ownSlot_) ownSlot_ = -1;
  SockClose(slot);
  participants_[index] = std::move(participants_.back());
  participants_.pop_back();
}

SessionWorker::Participant* SessionWorker::ParticipantOn(int32_t slot) {
  for (Participant& p : participants_) {
    if (p.slot == slot) return &p;
  }
  return nullptr;
}

void SessionWorker::SendTo(int32_t slot, const NetPacket& packet) {
  if (slot == ownSlot_) {
    TakeFromHost(packet);
    return;
  }
  uint8_t encoded[kNetHeaderSize + kNetMaxPayload];
  QueueFor(slot, encoded, NetPacketEncode(packet, encoded));
}

void SessionWorker::QueueFor(int32_t slot, const uint8_t* bytes, int32_t n) {
  Participant* p = ParticipantOn(slot);
  if (p && !p->broken && !p->outgoing.Push(bytes, n)) p->broken = true;
}

bool SessionWorker::FlushParticipants() {
  bool busy = false;
  for (Participant& p : participants_) {
    if (p.broken || p.outgoing.empty()) continue;
    const OutgoingQueue::Result r = p.outgoing.Flush(p.slot);
    if (r == OutgoingQueue::kFailed) p.broken = true;
    busy |= r != OutgoingQueue::kNothingMoved;
  }
  return busy;
}
