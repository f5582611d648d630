// What the worker does with a pass's packets, under the session's lock, in
// the order they came: the host's packets to this program (messages for
// local players, ids, answers) and, in the hosting program, the
// participants' packets (messages delivered or forwarded, joins, leaves,
// requests).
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

void SessionWorker::ServeInbox() {
  for (const NetPacket& packet : s_.inbox) {
    if (packet.cameOn == hostSlot_) {
      TakeFromHost(packet);
    } else if (hosting_) {
      ServeParticipant(packet);
    }
  }
}

bool SessionWorker::DeliverText(uint16_t to, const NetPacket& packet) {
  NetPlayer* player = NetFindPlayer(s_.localPlayers, to);
  if (!player) return false;
  NetMessage message{packet.from, NetPacketText(packet)};
  const size_t bytes = NetMessageBytes(message);
  if (player->messageBytes + bytes <= kNetMostWaitingBytes) {
    player->messageBytes += bytes;
    player->messages.push_back(std::move(message));
  }
  return true;
}

void SessionWorker::TakeFromHost(const NetPacket& p) {
  if (p.kind == kNetText) {
    DeliverText(p.to, p);
    return;
  }
  // Only the host itself answers.
  if (p.from != 0) return;
  if (p.kind == kNetJoinAnswer) {
    if (NetIsPlayerId(p.to)) TakeJoinAnswer(p.to);
  } else if (p.kind >= 100) {
    FileReply(p);
  }
}

void SessionWorker::TakeJoinAnswer(uint16_t id) {
  // Registrations are answered in the order they were announced; one that
  // gave up waiting has left no record, and its id goes to the next.
  for (NetPlayer& local : s_.localPlayers) {
    if (local.id == kNetIdAnnounced) {
      local.id = id;
      told_ = true;
      return;
    }
  }
  // No registration waits for it: the player is given back at once, so that
  // none stays on the host that nobody plays.
  if (hosting_) {
    Leave(id);
  } else {
    forHost_.push_back(NetMakePacket(kNetLeave, kNetToHost, id));
  }
}

void SessionWorker::FileReply(const NetPacket& p) {
  // The host answers every question in order: an answer owed to a question
  // that gave up comes before any other and is dropped.
  if (s_.owedAnswers > 0) {
    --s_.owedAnswers;
    return;
  }
  // Answers nobody asked for must not fill the program's memory: past the
  // bound the oldest goes, as a stale answer is never the one a question
  // waits for.
  if (s_.replies.size() >= kNetMostWaitingReplies) s_.replies.pop_front();
  s_.replies.push_back(p);
  told_ = true;
}

bool SessionWorker::FromItsOwnConnection(const NetPacket& packet) {
  NetPlayer* sender = NetFindPlayer(s_.hostPlayers, packet.from);
  return sender && sender->slot == packet.cameOn;
}

bool SessionWorker::Admitted(const NetPacket& p) {
  // A participant may speak only for its own players: a message, a leave or
  // a request counts only when its "from" names a player announced on the
  // connection it came on; a join needs a whole announcement. Nothing else a
  // participant sends is taken, least of all anything that looks like the
  // host's own answers.
  if (p.kind == kNetJoin) return p.length == kNetAnnouncementSize;
  if (p.kind == kNetText || p.kind == kNetLeave) return FromItsOwnConnection(p);
  if (IsRequest(p.kind)) return RequestLengthFits(p) && FromItsOwnConnection(p);
  return false;
}

void SessionWorker::ServeParticipant(const NetPacket& packet) {
  if (!Admitted(packet)) return;
  if (packet.kind == kNetText) {
    // A message to a player of this program is delivered here; any other
    // goes on to its addressees.
    if (packet.to == kNetToAll || !DeliverText(packet.to, packet)) Forward(packet);
  } else if (packet.to != kNetToHost) {
    return;
  } else if (packet.kind == kNetJoin) {
    Join(packet);
  } else if (packet.kind == kNetLeave) {
    Leave(packet.from);
  } else {
    Answer(packet);
  }
}

void SessionWorker::Forward(const NetPacket& packet) {
  if (packet.to != kNetToAll) {
    NetPlayer* target = NetFindPlayer(s_.hostPlayers, packet.to);
    if (target) SendTo(target->slot, packet);
    return;
  }
  // To all: each player but the sender gets a copy naming it in "to". The
  // packet is encoded once; only its "to" changes between copies. The copies
  // for this program's own players are delivered here, in the same step as
  // a message addressed to them.
  uint8_t encoded[kNetHeaderSize + kNetMaxPayload];
  const int32_t n = NetPacketEncode(packet, encoded);
  for (NetPlayer& player : s_.hostPlayers) {
    if (player.isQuery || player.createdOnHost || player.id == packet.from) continue;
    if (player.slot == ownSlot_) {
      DeliverText(player.id, packet);
    } else {
      NetHeaderSetTo(encoded, player.id);
      QueueFor(player.slot, encoded, n);
    }
  }
}

uint16_t SessionWorker::AddPlayer(const NetPacket& packet) {
  // Ids above 0xFEFF would collide with the states of waiting records.
  if (!s_.acceptJoins || s_.nextPlayerId > kNetLastPlayerId) return 0;
  Participant* from = ParticipantOn(packet.cameOn);
  if (!from || from->announced >= kNetMostPlayersPerConnection) return 0;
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
  return id;
}

void SessionWorker::Join(const NetPacket& packet) {
  const uint16_t id = AddPlayer(packet);
  if (id != 0) SendTo(packet.cameOn, NetMakePacket(kNetJoinAnswer, id, 0));
}

void SessionWorker::Leave(uint16_t id) {
  const std::vector<uint16_t> gone = NetRemovePlayersWithId(s_.hostPlayers, id);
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
