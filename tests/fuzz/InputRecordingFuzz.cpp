// Fuzz target for the input recording reader. Oracle: whatever text it
// accepts, writing the recording it read and reading that back is accepted
// too, and writing it again gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/InputRecording.h"

namespace
{
[[noreturn]] void Fault(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "round trip broken: %s\n%s\n", what, detail.c_str());
    std::abort();
}

std::string Write(const InputRecording& r)
{
    std::string text = r.HeaderLine() + "\n";
    for (const RecordedFrame& f : r.frames) text += InputRecording::FrameLine(f, r.frameTime) + "\n";
    if (r.endFrames) text += InputRecording::EndLine(*r.endFrames) + "\n";
    return text;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    InputRecording first;
    std::string error;
    if (!InputRecording::Parse(text, first, error))
    {
        if (error.empty()) Fault("a refusal without a reason", text);
        return 0;
    }
    const std::string written = Write(first);
    InputRecording second;
    if (!InputRecording::Parse(written, second, error)) Fault("the written recording does not read", error + "\n" + written);
    if (Write(second) != written) Fault("the recording does not write the same twice", written);
    return 0;
}
