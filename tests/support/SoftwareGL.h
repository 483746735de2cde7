#pragma once

#include <cstdlib>

// Software OpenGL in tests draws on the calling thread and keeps no shader
// cache. Its worker threads otherwise outlive the test's context, and the
// leak checker's walk over the process's threads at exit can crash on them.
// Call before the first GL context of the process (child processes inherit
// it); a value set by the person running the tests is kept.
inline void UseSingleThreadedSoftwareGL()
{
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
}
