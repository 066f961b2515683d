// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run_program.h"

#include <array>
#include <cstdlib>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// Starts a child process and collects what it prints and how it ends. Two pipes stand in for the
// child's standard output and error; the parent drains both to their end and only then waits for
// the exit status. A child that cannot enter its folder or start the program exits with 127, so
// the caller finds that in the result, while a failed pipe or fork throws.
TRun RunProgram(const std::filesystem::path& program, const std::filesystem::path& cwd,
    const std::vector<std::string>& arguments, const std::vector<std::string>& unset,
    const std::vector<std::string>& set)
{
    int outEnds[2], errEnds[2];
    if (::pipe(outEnds) != 0 || ::pipe(errEnds) != 0)
        throw std::runtime_error("pipe");
    // Everything the child needs is made before the fork.
    std::vector<char*> argv { const_cast<char*>(program.c_str()) };
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    // execv() finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork");
    if (child == 0) {
        ::dup2(outEnds[1], 1);
        ::dup2(errEnds[1], 2);
        for (int end : { outEnds[0], outEnds[1], errEnds[0], errEnds[1] })
            ::close(end);
        for (const std::string& name : unset)
            ::unsetenv(name.c_str());
        for (const std::string& assignment : set) {
            // Split at the first '=', so "A=b=c" sets A to "b=c".
            const std::size_t equals = assignment.find('=');
            ::setenv(
                assignment.substr(0, equals).c_str(), assignment.substr(equals + 1).c_str(), 1);
        }
        // The folder changes before execv(), so a relative program path is looked up from cwd.
        if (::chdir(cwd.c_str()) != 0)
            ::_exit(127);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(outEnds[1]);
    ::close(errEnds[1]);
    TRun run;
    // Both pipes are read as they fill, so a child that writes much to one cannot stall.
    std::array<pollfd, 2> ends { { { outEnds[0], POLLIN, 0 }, { errEnds[0], POLLIN, 0 } } };
    std::array<std::string*, 2> into { &run.out, &run.err };
    for (int open = 2; open > 0;) {
        // No time limit; a wait that fails, as when a signal interrupts it, is begun again.
        if (::poll(ends.data(), ends.size(), -1) < 0)
            continue;
        for (std::size_t i = 0; i < ends.size(); ++i) {
            if (ends[i].fd < 0 || ends[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(ends[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                into[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                ::close(ends[i].fd);
                // poll() skips negative descriptors, so the other pipe can be read on alone.
                ends[i].fd = -1;
                --open;
            }
        }
    }
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    // A child ended by a signal has no exit status and gives -1.
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    run.output = run.out + run.err;
    return run;
}
