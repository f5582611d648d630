// Registers the scene as the runtime's scene service: start-up makes it with
// the renderer, the frame step ends its shadow pass and deselects its shader,
// and shutdown deletes it, all through that table.
#pragma once

void SceneRegister();
