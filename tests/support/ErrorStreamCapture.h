#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

/// Records what the program writes to its error stream (file descriptor 2)
/// while it lives; Lines() reads it back. For checking what a user sees.
class ErrorStreamCapture
{
public:
    ErrorStreamCapture()
    {
        path = std::filesystem::temp_directory_path() / ("pr-stderr-" + std::to_string(getpid()) + "-" +
                                                         std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::fflush(stderr);
        saved = dup(2);
        FILE* f = std::fopen(path.c_str(), "w");
        dup2(fileno(f), 2);
        std::fclose(f);
    }
    ~ErrorStreamCapture()
    {
        Restore();
        std::filesystem::remove(path);
    }
    ErrorStreamCapture(const ErrorStreamCapture&) = delete;
    ErrorStreamCapture& operator=(const ErrorStreamCapture&) = delete;

    /// Stops capturing and returns every line written so far.
    std::vector<std::string> Lines()
    {
        Restore();
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

private:
    void Restore()
    {
        if (saved < 0) return;
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        saved = -1;
    }
    std::filesystem::path path;
    int saved = -1;
};
