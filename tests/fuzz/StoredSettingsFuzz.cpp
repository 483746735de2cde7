// Fuzz target for the stored settings reader. Oracle: the values read from a
// text, written as the settings file and read again, are the same values, and
// the written text is stable.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/storage/StoredSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, int> first;
    std::string why;
    if (!StoredSettings::Parse(text, first, why)) return 0;
    const std::string written = StoredSettings::Text(first);
    std::map<std::string, int> second;
    if (!StoredSettings::Parse(written, second, why) || second != first || StoredSettings::Text(second) != written)
    {
        std::fprintf(stderr, "stored settings round trip broken: %s\n%s\n", why.c_str(), written.c_str());
        std::abort();
    }
    return 0;
}
