// Fuzz target for one save record reader (the record is chosen at build time
// by PR_FUZZ_RECORD). Oracle: whatever the reader makes of a text, writing
// that record and reading it back gives a clean read of the same record, and
// writing it again gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/BoxData.h"
#include "core/CrateData.h"
#include "core/PlayerData.h"
#include "core/RecordJson.h"
#include "core/SessionStats.h"
#include "core/ShelvingSystemData.h"

#ifndef PR_FUZZ_RECORD
#define PR_FUZZ_RECORD PlayerData
#endif

namespace
{
[[noreturn]] void Fault(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "round trip broken: %s\n%s\n", what, detail.c_str());
    std::abort();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using Record = PR_FUZZ_RECORD;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Record first;
    JsonRecordReport report;
    std::string error;
    // Lists are bounded as the game bounds them (a small bound, so fuzzing reaches it).
    constexpr size_t longest = 16;
    if (!RecordJson::Load(text, first, report, error, Record{}, longest)) return 0;

    std::vector<std::string> problems;
    const std::string written = RecordJson::Write(first, problems);
    if (!problems.empty()) Fault("a record read from a file does not write cleanly", problems.front());

    Record second;
    JsonRecordReport again;
    if (!RecordJson::Load(written, second, again, error, Record{}, longest)) Fault("the written text does not read", error + "\n" + written);
    if (!again.Clean())
        Fault("the written text does not read cleanly",
              (again.problems.empty() ? std::string() : again.problems.front()) + " / unknown " +
                  JsonRecordReport::Summary(again.unknownKeys) + " / missing " + JsonRecordReport::Summary(again.missingKeys) +
                  "\n" + written);
    const std::string rewritten = RecordJson::Write(second, problems);
    if (rewritten != written) Fault("read, write, read, write changes the text", written + "\n" + rewritten);
    return 0;
}
