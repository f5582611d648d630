#include "graphics2d/renderer.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "graphics2d/state_reset.h"
#include "platform/system/system.h"
#include "platform/window/window.h"
#include "runtime/files/file_stream.h"
#include "values/error_codes.h"
#include "values/value_failure.h"

namespace {

// The two statics of the texture-backup file: its id, made once per process
// by the first renderer that needs it, and its full path, rebuilt from the
// id by every MakeTextureBackupPath.
uint32_t TextureBackupId = 0;
bool textureBackupIdMade = false;
DynString& TextureBackupPath() {
  static DynString path;
  return path;
}

}  // namespace

ColourCache& RendererColour() {
  static ColourCache cache;
  return cache;
}

void RendererStateReset() {
  TextureBackupId = 0;
  textureBackupIdMade = false;
  TextureBackupPath() = DynString();
  RendererColour() = ColourCache{};
}

DynString MakeTextureBackupPath(const OpenGLSorvanti* renderer) {
  if (!textureBackupIdMade) {
    TextureBackupId = static_cast<uint32_t>(std::rand()) + static_cast<uint32_t>(reinterpret_cast<uintptr_t>(renderer));
    textureBackupIdMade = true;
  }
  std::string folder = PlatTempFolder();
  if (folder.empty()) folder = "/tmp";
  for (char& c : folder) {
    if (c == '\\') c = '/';
  }
  if (folder.back() != '/') folder += '/';
  char name[32];
  std::snprintf(name, sizeof(name), "vtltxs%x.bin", TextureBackupId);
  TextureBackupPath() = DynString((folder + name).c_str());
  return TextureBackupPath();
}

void TextureBackupRemove(const OpenGLSorvanti* renderer) {
  DynString path = MakeTextureBackupPath(renderer);
  FileDelete(path.c_str());
}

OpenGLSorvanti::OpenGLSorvanti() {
  sprites = new (std::nothrow) SpriteRecord[kSpriteIds];
  if (!sprites) ValueFail(kErrorOutOfMemory);
  for (int32_t& slot : backgroundSlot) slot = -1;
  TextureBackupRemove(this);
}

OpenGLSorvanti::~OpenGLSorvanti() {
  TextureBackupRemove(this);
  EndScreen();
  for (ScreenRecord& screen : screens) screen.Release();
  CloseGlWindow();
  if (glContext) PlatGlContextDelete(glContext);
  glContext = 0;
  delete[] sprites;
  sprites = nullptr;
  // The members release the screens once more (31 down to 0) and the batch.
}

const int32_t* OpenGLSorvanti::GetViewport() const {
  static int32_t result[4];
  for (int i = 0; i < 4; ++i) result[i] = viewport[i];
  return result;
}
