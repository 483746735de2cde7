#pragma once

// Software OpenGL in tests draws on the calling thread and keeps no shader
// cache. Its worker threads otherwise outlive the test's context, and the
// leak checker's walk over the process's threads at exit can crash on them.
// Call before the first GL context of the process (child processes inherit
// it); a value set by the person running the tests is kept.
//
// A process that made a GL context also skips the leak checker's pass at
// exit: the driver keeps its allocations until then (the GL fixtures turn the
// checker off around them anyway), and the pass's thread walk has crashed on
// the driver's and the windowing library's threads in a loaded run.
void UseSingleThreadedSoftwareGL();
