// The runtime back as a fresh process has it, with the value layer and the
// platform beneath it: no service, main program, callback table or loop
// registered, every file channel, archive record, INI document and line
// cache dropped (never written back), no DLL declared, no memory file handed
// out, and a new EngineState with the static start-up's declarations made. A test program runs many tests in one process
// and calls this before each; the game never does. Every process-wide table
// of runtime/ has its part here, defined beside it.
#pragma once

void RuntimeStateReset();

void ChannelsStateReset();      // file_channels.cpp: every channel closed, entry copies freed
void CallbacksStateReset();     // callbacks.cpp: no table, no loop running or asked for
void StartupStateReset();       // engine_start.cpp: not started, no caption
void ProcessTextsStateReset();  // process_texts.cpp: no command line, no program name
void IniStateReset();           // ini_document.cpp: the document emptied unsaved
void LineCacheStateReset();     // text_line_cache.cpp: the cache emptied unsaved
void MemoryFilesStateReset();   // memory_file.cpp: no range handed out
