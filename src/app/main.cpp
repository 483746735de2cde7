/*
 * Parses the command line and runs the program; -1 prints the message and exits with 0, other
 * non-zero codes go to stderr and become the exit status.
 */
#include <cstdio>

#include "app/Options.h"
#include "app/Program.h"

int main(int argc, char** argv)
{
    Options options;
    std::string message;
    int code = ParseOptions(argc, argv, options, message);
    if (code == -1)
    {
        std::printf("%s", message.c_str());
        return 0;
    }
    if (code != 0)
    {
        std::fprintf(stderr, "%s\n", message.c_str());
        return code;
    }
    return RunProgram(options);
}
