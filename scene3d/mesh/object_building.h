// The object being built: BeginObject names it, EndObject (whatever its
// outcome) ends the build. One per program, as the scene is.
#pragma once
#include <cstdint>

// The id of the object being built; -1 while none is.
int32_t SceneBuildObjectId();
// Ends any build without finishing it (a new scene, or a test's start).
void SceneBuildReset();
