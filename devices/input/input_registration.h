// Registers the input object as the runtime's input service: start-up makes
// and binds it, the frame step polls it, the message pump fills its queue and
// shutdown takes it down, all through that table.
#pragma once

void InputRegister();
