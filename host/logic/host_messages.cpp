/*
 * Writes notes to stdout and errors to stderr, flushing so that the two keep their order.
 */
#include "host/logic/host_messages.h"

#include <cstdio>

int Fail(int status, const std::string& message)
{
    std::fflush(stdout);
    std::fprintf(stderr, "glomera-host: error: %s\n", message.c_str());
    std::fflush(stderr);
    return status;
}

void Note(const std::string& message)
{
    std::printf("%s\n", message.c_str());
    std::fflush(stdout);
}
