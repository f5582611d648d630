#include "runtime/system/program_run.h"

#include <cstdlib>

#include "platform/programs/programs.h"
#include "platform/window/window.h"
#include "runtime/engine_end.h"
#include "runtime/engine_state.h"
#include "runtime/services/renderer_service.h"
#include "runtime/window_proc.h"

namespace {
// The room a command line is given before the start, as programs written for
// this runtime expect of the text they hand over.
constexpr uint64_t kCommandLineRoom = 1024;
}  // namespace

double ProgramRun(DynString& commandLine, double wait, double show, double& exitCode) {
  StrReserve(commandLine, kCommandLineRoom, true);
  exitCode = 0.0;
  static_cast<void>(show);  // a started program opens its windows as it chooses

  EngineState& e = Engine();
  if (e.renderer) RendererServiceGet().applyWindowMode(e.renderer);

  uint32_t code = 0;
  const bool waits = wait != 0.0;
  const bool started = PlatPrograms().start(commandLine.c_str(), waits, &code);
  if (started && waits) exitCode = static_cast<double>(code);
  // The keyboard comes back to the game's window in every case.
  PlatWindowRaise(WindowGetHandle());
  return started ? 1.0 : 0.0;
}

void ProgramRunAndEnd(const DynString& commandLine) {
  EngineShutdown();
  DynString copy = StrCopy(commandLine);
  double exitCode = 0.0;
  ProgramRun(copy, 0.0, 1.0, exitCode);
  StrRelease(copy);
  std::exit(0);
}
