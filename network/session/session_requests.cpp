// Questions to the host: the query pseudo-player asks, the worker files the
// host's answers in replies, and the asker looks for one of its kind.
#include "network/session/net_session.h"
#include "network/session/session_commands.h"

bool NetAskHost(NetSession& s, uint8_t kind, const uint16_t* argument, NetPacket* answer) {
  uint16_t queryId;
  {
    NetSessionLock hold(s);
    // A session without its worker has nobody to carry the answer.
    if (!s.running) return false;
    queryId = s.queryId;
  }
  if (queryId == 0) {
    queryId = NetRegisterPlayer(s, nullptr, 0);
    if (queryId == 0) return false;
    NetSessionLock hold(s);
    s.queryId = queryId;
  }
  {
    NetSessionLock hold(s);
    s.replies.clear();
  }
  // A question that did not go out is owed no answer; the session is ending.
  if (!NetSendToHost(s, argument ? NetMakeWordPacket(kind, kNetToHost, queryId, *argument)
                                 : NetMakePacket(kind, kNetToHost, queryId))) {
    return false;
  }
  NetSessionLock hold(s);
  bool answered = false;
  // The worker wakes this wait when it files answers and when it ends; a
  // session whose worker has ended has nobody left to carry one.
  NetSessionWaitFor(s, kNetAnswerWaitMs, [&] {
    // Only an answer of the kind asked counts; others are stale.
    while (!answered && !s.replies.empty()) {
      const NetPacket reply = s.replies.front();
      s.replies.pop_front();
      if (reply.kind == kind) {
        *answer = reply;
        answered = true;
      }
    }
    return answered || !s.running;
  });
  // The host answers every question, in order: the answer this one gave up
  // on is still to come, and must not pass for the next question's.
  if (!answered && s.running) ++s.owedAnswers;
  return answered;
}

uint16_t NetCountPlayers() {
  NetSession* s = NetSessionOf();
  NetPacket answer;
  return s && NetAskHost(*s, kNetCountPlayers, nullptr, &answer) ? NetPacketWord(answer) : 0;
}

uint16_t NetGetPlayerIdAt(uint16_t index) {
  NetSession* s = NetSessionOf();
  NetPacket answer;
  return s && NetAskHost(*s, kNetPlayerIdAt, &index, &answer) ? NetPacketWord(answer) : 0;
}

DynString NetGetPlayerName(uint16_t id) {
  NetSession* s = NetSessionOf();
  NetPacket answer;
  if (!s || !NetAskHost(*s, kNetPlayerName, &id, &answer)) return DynString("NO_DATA");
  return NetPacketText(answer);
}
