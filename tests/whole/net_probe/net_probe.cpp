// A small program for the whole-program session run: two of them, one
// hosting and one joining, on the port VT_PROBE_PORT names. VT_PROBE_ROLE
// "host": hosts, registers "alice", answers "hello all" with "hi everyone" to
// all, prints every message and every departed player, and ends itself once
// the joiner's player has departed. "join": joins 127.0.0.1, registers "bob",
// says "hello all" to everyone, asks the host for the count, the ids and a
// name, and prints every message until it is killed. Each step prints a line.
#include <cstdio>
#include <cstdlib>

#include "graphics2d/commands/frame_commands.h"
#include "graphics2d/renderer_registration.h"
#include "network/network_registration.h"
#include "network/session/session_commands.h"
#include "runtime/engine_end.h"
#include "runtime/frame_step.h"
#include "runtime/pause.h"
#include "runtime/process_entry.h"
#include "runtime/program.h"

namespace {

// Each line goes out at once: the test reads the output while the program runs.
template <typename... Args>
void Say(const char* format, Args... args) {
  std::printf(format, args...);
  std::fflush(stdout);
}

// Prints the player's messages; true when one of them was the text.
bool Messages(uint16_t player, const char* awaited) {
  bool seen = false;
  for (DynString m = NetReadMessage(player); !m.empty(); m = NetReadMessage(player)) {
    Say("message %d from %d: %s\n", player, NetGetLastSender(), m.c_str());
    seen |= StrEquals(m, awaited);
  }
  return seen;
}

void Host(int32_t port) {
  Say("host %d\n", NetHostSession(port));
  const uint16_t alice = NetCreatePlayer(DynString("alice"));
  Say("player %d\n", alice);
  uint16_t bob = 0;
  for (;;) {
    if (Messages(alice, "hello all")) {
      bob = NetGetLastSender();
      Say("sent %d\n", NetSendMessage(alice, 0, DynString("hi everyone")));
    }
    for (uint16_t gone = NetPopDepartedPlayer(); gone != 0; gone = NetPopDepartedPlayer()) {
      Say("departed %d\n", gone);
      if (gone == bob) {
        Say("count %d\n", NetCountPlayers());
        EngineEnd();
      }
    }
    FrameShow();
  }
}

void Join(int32_t port) {
  Say("join %d\n", NetJoinSession(DynString("127.0.0.1"), port));
  const uint16_t bob = NetCreatePlayer(DynString("bob"));
  Say("player %d\n", bob);
  Say("count %d\n", NetCountPlayers());
  const uint16_t first = NetGetPlayerIdAt(0);
  Say("ids %d %d\n", first, NetGetPlayerIdAt(1));
  Say("name %d %s\n", first, NetGetPlayerName(first).c_str());
  Say("sent %d\n", NetSendMessage(bob, 0, DynString("hello all")));
  for (;;) {
    Messages(bob, "");
    FrameShow();
  }
}

int32_t ProbeMain() {
  // Neither window keeps the focus: both programs run on without pausing.
  PauseSetAuto(false);
  GfxLimitFps(60, 1);
  const char* role = std::getenv("VT_PROBE_ROLE");
  const char* port = std::getenv("VT_PROBE_PORT");
  const int32_t p = port ? std::atoi(port) : 0;
  if (role && role[0] == 'h') Host(p);
  Join(p);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  RendererRegister();
  NetworkRegister();
  ProgramSetMain(&ProbeMain);
  return ProcessRun(argc, argv);
}
