// A cold start of the whole program in a window, timed from outside: launch
// → the first frame on the screen, and launch → the first frame with the
// saved shop rebuilt, as the program's own start-up log lines mark them.
// cold_start_bench fresh|stress|PRODUCTS [runs]. Each run starts the game
// binary on a fresh copy of the save and ends it (as a player closing the
// window would) once the shop is drawn. Needs a display.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "support/ShopSaves.h"

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

struct Run
{
    double firstMs = -1;
    double restoredMs = -1;
};

// Starts the game on `dir` and reads its log until the shop is drawn.
bool LaunchOnce(const std::string& dir, Run& run, std::string& error)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return error = "no pipe", false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string binary = PR_GAME_BINARY;
    std::vector<std::string> args = {binary, "--data-dir", dir, "--seconds", "60"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    auto t0 = Clock::now();
    int rc = posix_spawn(&child, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0)
    {
        close(pipeFds[0]);
        return error = "cannot start " + binary, false;
    }
    std::string pending;
    char buf[4096];
    while (run.restoredMs < 0)
    {
        ssize_t n = read(pipeFds[0], buf, sizeof buf);
        if (n <= 0) break;
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        pending.append(buf, static_cast<size_t>(n));
        for (size_t eol; (eol = pending.find('\n')) != std::string::npos; pending.erase(0, eol + 1))
        {
            std::string line = pending.substr(0, eol);
            if (line.find("Start: first frame drawn with the shop restored") != std::string::npos) run.restoredMs = ms;
            else if (line.find("Start: first frame drawn") != std::string::npos) run.firstMs = ms;
        }
    }
    kill(child, SIGTERM);
    // Drain what it says while it saves and quits.
    while (read(pipeFds[0], buf, sizeof buf) > 0) {}
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (run.firstMs < 0 || run.restoredMs < 0) return error = "the game did not draw the shop", false;
    return true;
}
}

int main(int argc, char** argv)
{
    std::string kind = argc > 1 ? argv[1] : "stress";
    int runs = argc > 2 ? std::stoi(argv[2]) : 5;
    Log::SetConsole(false);
    auto tmp = std::filesystem::temp_directory_path();
    std::string saved = (tmp / ("pr-bench-cold-save-" + kind)).string();
    std::string dir = (tmp / ("pr-bench-cold-" + kind)).string();
    std::string error;
    if (ShopSaves::Make(saved, kind, error) < 0)
    {
        std::fprintf(stderr, "save: %s\n", error.c_str());
        return 1;
    }
    std::vector<double> first, restored;
    for (int i = 0; i < runs; ++i)
    {
        Run run;
        if (!ShopSaves::Copy(saved, dir, error) || !LaunchOnce(dir, run, error))
        {
            std::fprintf(stderr, "run %d: %s\n", i + 1, error.c_str());
            return 1;
        }
        first.push_back(run.firstMs);
        restored.push_back(run.restoredMs);
    }
    std::sort(first.begin(), first.end());
    std::sort(restored.begin(), restored.end());
    std::printf("cold start, %s save, %d runs: launch -> first frame %.0f ms median (%.0f-%.0f), "
                "launch -> restored frame %.0f ms median (%.0f-%.0f)\n",
                kind.c_str(), runs, first[first.size() / 2], first.front(), first.back(), restored[restored.size() / 2],
                restored.front(), restored.back());
    return 0;
}
