/*
 * Feeds a parsed recording back through one forward-only cursor, `next`, into the list of frame
 * lines. Give moves the cursor up to the asked frame, while Seconds only looks at where it stands,
 * so a frame's Give has to come before its Seconds, and frames must be asked for in rising order.
 */
#include "app/InputReplay.h"

#include <fstream>
#include <sstream>

#include "app/InputEntry.h"

bool InputReplay::Load(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = path + ": cannot read the recording";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    if (!InputRecording::Parse(text.str(), rec, why))
    {
        error = path + ": " + why;
        return false;
    }
    next = 0;
    return true;
}

bool InputReplay::Give(int64_t frame, InputEntry& entry, ScriptContext& ctx, std::string& error)
{
    while (next < rec.frames.size() && rec.frames[next].frame < frame) ++next;
    // A frame without a line of its own had no inputs, so giving nothing counts as success.
    if (next >= rec.frames.size() || rec.frames[next].frame != frame) return true;
    for (const InputEvent& e : rec.frames[next].inputs)
        if (!entry.Replay(e, ctx, error))
        {
            error = "frame " + std::to_string(frame) + ": " + error;
            return false;
        }
    return true;
}

double InputReplay::Seconds(int64_t frame) const
{
    if (next < rec.frames.size() && rec.frames[next].frame == frame) return rec.frames[next].seconds;
    return rec.frameTime;
}
