// The session commands a program calls on the main thread: host, join and
// stop a session, register players, send and read messages, ask the host.
// They act on the program's one session (made by engine start-up) and report
// failure as 0 (or "NO_DATA", or an empty text); the cause of a failed host
// or join is in the socket layer's last error.
#pragma once
#include <cstdint>

#include "values/text/dyn_string.h"

// The port used when host or join is given one below 1.
constexpr int32_t kNetDefaultPort = 27910;

// 1 hosting (listening, connected to itself, the worker running), else 0.
int32_t NetHostSession(int32_t port);
// 1 joined (the host answered the registration of this program's query
// player and its hello), else 0 with the session idle.
int32_t NetJoinSession(const DynString& host, int32_t port);
void NetStopSession();
int32_t NetIsRunning();
void NetSetAcceptJoins(int32_t flag);

// The new player's id (from 101), 0 on failure.
uint16_t NetCreatePlayer(const DynString& name);
// Tells the host the player leaves (ids 1 to 0xFEFF); the local record stays.
void NetRemovePlayer(uint16_t id);
// A text message from a player to one player id, or to all for 0: 1 when it
// went out; 0 without a host connection or for a text over 1024 bytes.
int32_t NetSendMessage(uint16_t fromId, int32_t toId, const DynString& text);
// The oldest message of the local player, empty when there is none; the
// sender becomes the last sender.
DynString NetReadMessage(uint16_t playerId);
uint16_t NetGetLastSender();

// Questions to the host, each waiting up to 5 s for its answer.
uint16_t NetCountPlayers();
uint16_t NetGetPlayerIdAt(uint16_t index);
DynString NetGetPlayerName(uint16_t id);  // "NO_DATA" on failure
// In the hosting program the most recently departed player's id (removed
// from the list), else 0.
uint16_t NetPopDepartedPlayer();
