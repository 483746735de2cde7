/*
 * Turns a script file into checked lines and then plays them against the running game. LoadScript
 * strips comments, splits each line into words and tests it against the registered commands, so a
 * mistake anywhere in the file is reported before the first command runs. ScriptRunner::Tick then
 * starts the lines in order, keeping a command that needs several frames until it is done.
 */
#include "app/Script.h"

#include <fstream>

#include "app/ScriptRegistry.h"
#include "app/TraceWriter.h"

// A carriage return separates words like a blank, so files with Windows line endings read the
// same. Backslash escapes work inside quotes only, and a pair of quotes with nothing between them
// yields an empty word.
bool SplitWords(const std::string& text, std::vector<std::string>& words)
{
    words.clear();
    size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
        if (i >= text.size()) break;
        std::string w;
        if (text[i] == '"')
        {
            ++i;
            bool closed = false;
            while (i < text.size())
            {
                char c = text[i++];
                if (c == '\\' && i < text.size())
                {
                    w += text[i++];
                    continue;
                }
                if (c == '"')
                {
                    closed = true;
                    break;
                }
                w += c;
            }
            if (!closed) return false;
        }
        else
        {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') w += text[i++];
        }
        words.push_back(w);
    }
    return true;
}

const ScriptCommand* FindCommand(const std::string& name)
{
    for (auto& c : ScriptRegistry::Commands())
        if (c.name == name) return &c;
    return nullptr;
}

const ScriptReport* FindReport(const std::string& name)
{
    for (auto& r : ScriptRegistry::Reports())
        if (r.name == name) return &r;
    return nullptr;
}

bool LoadScript(const std::string& path, std::vector<ScriptLine>& lines, std::string& error)
{
    std::ifstream in(path);
    if (!in)
    {
        error = path + ": cannot read the script file";
        return false;
    }
    std::string text;
    int number = 0;
    while (std::getline(in, text))
    {
        ++number;
        std::string where = path + ":" + std::to_string(number) + ": ";
        // A '#' outside quotes starts a comment.
        bool quoted = false;
        for (size_t i = 0; i < text.size(); ++i)
        {
            // A quote after a backslash does not toggle the state. In `click "Shelf #2" # press
            // it` the first '#' is kept and the second cuts the line.
            if (text[i] == '"' && (i == 0 || text[i - 1] != '\\')) quoted = !quoted;
            if (text[i] == '#' && !quoted)
            {
                text.resize(i);
                break;
            }
        }
        std::vector<std::string> words;
        if (!SplitWords(text, words))
        {
            error = where + "unclosed quote";
            return false;
        }
        // Blank and comment-only lines are skipped after being counted, so reported numbers match
        // the file.
        if (words.empty()) continue;
        ScriptLine line{path, number, words[0], {words.begin() + 1, words.end()}};
        const ScriptCommand* known = FindCommand(line.command);
        if (!known)
        {
            error = where + "unknown command '" + line.command + "'";
            return false;
        }
        int n = static_cast<int>(line.args.size());
        // A negative maxArgs means there is no upper limit.
        if (n < known->minArgs || (known->maxArgs >= 0 && n > known->maxArgs))
        {
            error = where + "usage: " + known->usage;
            return false;
        }
        if (known->validate)
        {
            std::string problem = known->validate(line.args);
            if (!problem.empty())
            {
                error = where + problem;
                return false;
            }
        }
        // Lines are appended without clearing the vector, and after an error it still holds the
        // good lines before the bad one.
        lines.push_back(std::move(line));
    }
    return true;
}

bool ScriptRunner::Tick(ScriptContext& ctx)
{
    // A failure is final: later calls return false without running anything.
    if (!failure.empty()) return false;
    // Start and finish as many immediate commands as possible before this frame.
    for (int guard = 0; guard < 10000; ++guard)
    {
        if (ctx.stopped) return true;
        if (!current)
        {
            if (next >= script.size()) return true;
            currentLine = script[next++];
            // The lookup is not checked for null because LoadScript accepts registered names only.
            current = FindCommand(currentLine.command)->start(ctx, currentLine);
        }
        // Cleared before each tick so that old text cannot be taken for a new failure; `report`
        // decides its result by whether this is empty.
        ctx.failure.clear();
        CommandStatus s = current->Tick(ctx);
        if (s == CommandStatus::Running) return true;
        current.reset();
        if (s == CommandStatus::Done && ctx.heard && FindCommand(currentLine.command)->recorded) ctx.heard(currentLine);
        if (s == CommandStatus::Failed)
        {
            failure = currentLine.Where() + ": " + currentLine.command + " failed: " + ctx.failure;
            ctx.trace.Record("scriptError", failure);
            return false;
        }
    }
    // Reached after 10000 rounds in one frame; the remaining lines carry on in the next one.
    return true;
}
