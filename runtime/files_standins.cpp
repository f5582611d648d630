#include "runtime/files_standins.h"

#include "platform/files.h"
#include "runtime/errors.h"
#include "runtime/memory_file.h"
#include "runtime/program.h"

// No channel is ever open before the channels exist.
void ChannelCloseAll() { GameShutdownHookCall(); }

double FolderSetCurrent(const DynString& name) {
  if (PlatCurrentFolderSet(name.c_str())) return 1.0;
  ErrorReport(3);
  return 0.0;
}

// Without the archive reader there are no records: the services that read
// them find null fields and skip them.
void PackCreateRecords() {}
void PackResetRecords(const char*) {}
void PackReleaseRecords() {}

int32_t PackResolveName(DynString& name) {
  if (name.empty()) return 0;
  if (IsMemoryFileName(name.c_str())) return 1;
  PlatPathInfo info = PlatPathQuery(name.c_str());
  return info.exists && !info.isFolder ? 1 : 0;
}
