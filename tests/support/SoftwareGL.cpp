#include "support/SoftwareGL.h"

#include <cstdlib>

namespace
{
bool glContextMade = false;
}

void UseSingleThreadedSoftwareGL()
{
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    glContextMade = true;
}

#if defined(__SANITIZE_ADDRESS__)
// Asked by the leak checker at exit: true skips its final pass.
extern "C" int __lsan_is_turned_off() { return glContextMade ? 1 : 0; }
#endif
