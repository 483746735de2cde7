/*
 * Collects the inputs of the coming frame and writes them as a line once that frame has run. The
 * calls go in the order Open, Begin, then Keep and FrameRan for each frame, then Finish.
 */
#include "app/InputRecorder.h"

#include "platform/log/Log.h"

bool InputRecorder::Open(const std::string& file, std::string& error)
{
    path = file;
    // An existing file is emptied. Binary mode keeps each line end a single '\n' on every
    // platform.
    out.open(file, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out)
    {
        error = "cannot write the recording file '" + file + "'";
        return false;
    }
    return true;
}

void InputRecorder::WriteLine(const std::string& line)
{
    // After one failed write the rest are skipped, so the error is logged once.
    if (failed || !out.is_open()) return;
    out << line << '\n';
    out.flush();
    if (!out)
    {
        failed = true;
        Log::Error("Recording: cannot write '" + path + "'; the recording stops here");
    }
}

void InputRecorder::Begin(const InputRecording& header)
{
    frameTime = header.frameTime;
    WriteLine(header.HeaderLine());
}

void InputRecorder::Keep(const InputEvent& event, int64_t frame)
{
    // Inputs are held for one frame number at a time; another number starts an empty list.
    if (pending.frame != frame)
    {
        pending.frame = frame;
        pending.inputs.clear();
    }
    pending.inputs.push_back(event);
}

void InputRecorder::FrameRan(int64_t frame, double seconds)
{
    RecordedFrame line;
    line.frame = frame;
    line.seconds = seconds;
    // The swap leaves the pending list empty, so no input is written twice.
    if (pending.frame == frame) line.inputs.swap(pending.inputs);
    // A frame without inputs that took exactly the header's time gets no line.
    if (!line.inputs.empty() || seconds != frameTime) WriteLine(InputRecording::FrameLine(line, frameTime));
}

void InputRecorder::Finish(int64_t frames)
{
    if (finished) return;
    finished = true;
    if (pending.frame == frames + 1 && !pending.inputs.empty())
    {
        pending.seconds = frameTime;
        WriteLine(InputRecording::FrameLine(pending, frameTime));
    }
    WriteLine(InputRecording::EndLine(frames));
    out.close();
}
