// Registers the renderer as the runtime's renderer service (start-up, the
// frame step and shutdown reach it through that table).
#pragma once

void RendererRegister();
