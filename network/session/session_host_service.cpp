// What the worker does with a pass's packets, under the session's lock:
// participants' packets admitted, messages delivered to local players, the
// host's service (forwarding, joins, leaves, requests), the host's answers.
#include <cstring>

#include "network/session/session_worker_internal.h"

namespace {

// The payload length each request must have.
bool RequestLengthFits(const NetPacket& p) {
  if (p.kind == kNetCountPlayers || p.kind == kNetHello) return p.length == 0;
  return p.length == 2;
}

bool IsRequest(uint8_t kind) { return kind >= kNetCountPlayers && kind <= kNetHello; }

}  // namespace

template <typename Keep>
void SessionWorker::KeepInbox(Keep keep) {
  size_t kept = 0;
  for (size_t i = 0; i < s_.inbox.size(); ++i) {
    if (!keep(s_.inbox[i])) continue;
    if (kept != i) s_.inbox[kept] = s_.inbox[i];
    ++kept;
  }
  s_.inbox.erase(s_.inbox.begin() + static_cast<std::ptrdiff_t>(kept), s_.inbox.end());
}

bool SessionWorker::FromItsOwnConnection(const NetPacket& packet) {
  NetPlayer* sender = NetFindPlayer(s_.hostPlayers, packet.from);
  return sender && sender->slot == packet.cameOn;
}

void SessionWorker::AdmitParticipantPackets() {
  // A participant may speak only for its own players: a message, a leave or
  // a request counts only when its "from" names a player announced on the
  // connection it came on; a join needs a whole announcement. Nothing else a
  // participant sends is taken, least of all anything that looks like the
  // host's own answers.
  KeepInbox([this](const NetPacket& p) {
    if (p.cameOn == hostSlot_) return true;
    if (p.kind == kNetJoin) return p.length == kNetAnnouncementSize;
    if (p.kind == kNetText || p.kind == kNetLeave) return FromItsOwnConnection(p);
    if (IsRequest(p.kind)) return RequestLengthFits(p) && FromItsOwnConnection(p);
    return false;
  });
}

void SessionWorker::DeliverLocally() {
  KeepInbox([this](const NetPacket& p) {
    NetPlayer* player = p.kind == kNetText ? NetFindPlayer(s_.localPlayers, p.to) : nullptr;
    if (!player) return true;
    if (player->messages.size() < kNetMostWaitingMessages) player->messages.push_back(p);
    // Taken by a local player: it goes no further. A message for a player
    // of another program stays for the host's forwarding.
    return false;
  });
}

void SessionWorker::ServeAsHost() {
  KeepInbox([this](const NetPacket& packet) {
    // The host's own connection carries answers and forwarded copies, never
    // anything to serve again.
    if (packet.cameOn == hostSlot_) return true;
    if (packet.kind == kNetText) {
      Forward(packet);
    } else if (packet.to == kNetToHost && packet.kind == kNetJoin) {
      Join(packet);
    } else if (packet.to == kNetToHost && packet.kind == kNetLeave) {
      Leave(packet);
    } else if (packet.to == kNetToHost && IsRequest(packet.kind)) {
      Answer(packet);
    } else {
      return true;
    }
    return false;
  });
}

void SessionWorker::Forward(const NetPacket& packet) {
  if (packet.to != kNetToAll) {
    NetPlayer* target = NetFindPlayer(s_.hostPlayers, packet.to);
    if (target) SendTo(target->slot, packet);
    return;
  }
  // To all: each player but the sender gets a copy naming it in "to". The
  // packet is encoded once; only its "to" changes between copies.
  uint8_t encoded[kNetHeaderSize + kNetMaxPayload];
  const int32_t n = NetPacketEncode(packet, encoded);
  for (NetPlayer& player : s_.hostPlayers) {
    if (player.isQuery || player.createdOnHost || player.id == packet.from) continue;
    NetHeaderSetTo(encoded, player.id);
    SendBytesTo(player.slot, encoded, n);
  }
}

void SessionWorker::Join(const NetPacket& packet) {
  // Ids above 0xFEFF would collide with the states of waiting records.
  if (!s_.acceptJoins || s_.nextPlayerId > kNetLastPlayerId) return;
  Participant* from = ParticipantOn(packet.cameOn);
  if (!from || from->announced >= kNetMostPlayersPerConnection) return;
  ++from->announced;
  const NetJoinAnnouncement a = NetAnnouncementDecode(packet.payload);
  NetPlayer player;
  player.slot = packet.cameOn;
  player.isQuery = a.isQuery ? 1 : 0;
  player.createdOnHost = 0;
  std::memcpy(player.name, a.name, kNetNameSize);
  player.id = s_.nextPlayerId++;
  const uint16_t id = player.id;
  s_.hostPlayers.push_back(std::move(player));
  SendTo(packet.cameOn, NetMakePacket(kNetJoinAnswer, id, 0));
}

void SessionWorker::Leave(const NetPacket& packet) {
  const std::vector<uint16_t> gone = NetRemovePlayersWithId(s_.hostPlayers, packet.from);
  if (s_.isHost) s_.departed.insert(s_.departed.end(), gone.begin(), gone.end());
}

void SessionWorker::Answer(const NetPacket& request) {
  NetPlayer* asker = NetFindPlayer(s_.hostPlayers, request.from);
  if (!asker) return;
  const int32_t slot = asker->slot;
  NetPacket answer;
  switch (request.kind) {
    case kNetCountPlayers: {
      uint16_t count = 0;
      for (const NetPlayer& p : s_.hostPlayers) count += !p.isQuery && NetIsPlayerId(p.id);
      answer = NetMakeWordPacket(request.kind, request.from, 0, count);
      break;
    }
    case kNetPlayerIdAt: {
      uint32_t index = NetPacketWord(request);
      uint16_t id = 0;
      for (const NetPlayer& p : s_.hostPlayers) {
        if (p.isQuery) continue;
        if (index-- == 0) {
          id = p.id;
          break;
        }
      }
      answer = NetMakeWordPacket(request.kind, request.from, 0, id);
      break;
    }
    case kNetPlayerName: {
      const NetPlayer* named = NetFindPlayer(s_.hostPlayers, NetPacketWord(request));
      const char* name = named && named->name[0] ? named->name : "NO_DATA";
      answer = NetMakePacket(request.kind, request.from, 0, name, static_cast<int32_t>(std::strlen(name)));
      break;
    }
    default:  // hello
      answer = NetMakeWordPacket(request.kind, request.from, 0, 1);
      break;
  }
  SendTo(slot, answer);
}

void SessionWorker::TakeAnswers() {
  KeepInbox([this](const NetPacket& p) {
    // Only the host's own connection answers; from anyone else nothing here
    // is an answer.
    if (p.cameOn != hostSlot_ || p.from != 0) return true;
    if (p.kind == kNetJoinAnswer) {
      if (NetIsPlayerId(p.to)) {
        for (NetPlayer& local : s_.localPlayers) {
          if (local.id == kNetIdAnnounced) {
            local.id = p.to;
            break;
          }
        }
      }
      return false;
    }
    if (p.kind >= 100) {
      // Answers nobody asked for must not fill the program's memory: past
      // the bound the oldest goes, as a stale answer is never the one a
      // question waits for.
      if (s_.replies.size() >= kNetMostWaitingReplies) s_.replies.pop_front();
      s_.replies.push_back(p);
      return false;
    }
    return true;
  });
}
