/*
 * Answers file dialogs from an installed DialogFake script, recording each call's arguments first.
 */
#include "platform/dialogs/dialogs_fake.h"

#include <cstring>

#include "platform/files/files.h"

namespace {

DialogFake* fake = nullptr;

bool FileDialog(bool open, const char* filter, const char* folder, char* file, size_t size) {
  // A DialogFake must be installed before any dialog runs, because every field is reached through
  // it.
  ++fake->runs;
  fake->open = open;
  fake->folder = folder ? folder : "";
  fake->size = size;
  fake->filterParts.clear();
  // Each part ends at its 0 byte, and the loop stops at the second 0; a null filter leaves no
  // parts.
  for (const char* at = filter; at && *at; at += std::strlen(at) + 1) fake->filterParts.emplace_back(at);
  if (!fake->browseTo.empty()) PlatCurrentFolderSet(fake->browseTo.c_str());
  if (fake->whileOpen) fake->whileOpen();
  // Emptied first, so a cancel or a name that does not fit leaves an empty name.
  file[0] = 0;
  // The name needs room for its 0 as well: "a.png" (5 bytes) fails with size 5 and fits with size
  // 6.
  if (!fake->chooses || fake->chosen.size() >= size) return false;
  std::memcpy(file, fake->chosen.c_str(), fake->chosen.size() + 1);
  return true;
}

const PlatDialogBackend kFake = {
    .fileDialog = FileDialog,
};

}  // namespace

void DialogFakeInstall(DialogFake* installed) {
  fake = installed;
  PlatDialogsSetBackend(&kFake);
}

void DialogFakeRemove() {
  PlatDialogsSetBackend(nullptr);
  fake = nullptr;
}
