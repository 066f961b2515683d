// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/anchor.h"

#include <fcntl.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

TAnchorChild::TAnchorChild(TAnchor anchor, const std::string& path, QSize size)
{
    // Closed on exec, so that no later child holds this one's pipes open: each child must see
    // its input end when its object ends.
    int down[2], up[2];
    if (::pipe2(down, O_CLOEXEC) != 0 || ::pipe2(up, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make the pipes to the anchor's child");
    const std::string name(AnchorName(anchor));
    const std::string width = std::to_string(size.width());
    const std::string height = std::to_string(size.height());
    pid = ::fork();
    if (pid == 0) {
        ::dup2(down[0], STDIN_FILENO);
        ::dup2(up[1], STDOUT_FILENO);
        for (int fd : { down[0], down[1], up[0], up[1] })
            ::close(fd);
        ::execl(VANTRELLE_ANCHOR_CHILD, VANTRELLE_ANCHOR_CHILD, name.c_str(), path.c_str(),
            width.c_str(), height.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(down[0]);
    ::close(up[1]);
    to = ::fdopen(down[1], "w");
    from = ::fdopen(up[0], "r");
    if (pid < 0 || to == nullptr || from == nullptr)
        throw std::runtime_error("cannot start the child of " + name);
    // Its first decode loads Qt's plugin and fills the child's caches: not a sample.
    Sample();
}

TAnchorChild::~TAnchorChild()
{
    if (to != nullptr)
        std::fclose(to);
    if (from != nullptr)
        std::fclose(from);
    if (pid > 0)
        ::waitpid(pid, nullptr, 0);
}

double TAnchorChild::Sample()
{
    double seconds = 0;
    if (std::fputs("\n", to) < 0 || std::fflush(to) != 0 || std::fscanf(from, "%lf", &seconds) != 1
        || seconds < 0)
        throw std::runtime_error("the anchor's child cannot decode the photo");
    return seconds;
}

TAnchorChild& AnchorChild(TAnchor anchor, const std::string& path, QSize size)
{
    using TKey = std::tuple<TAnchor, std::string, int, int>;
    static std::map<TKey, std::unique_ptr<TAnchorChild>> children;
    std::unique_ptr<TAnchorChild>& child
        = children[TKey { anchor, path, size.width(), size.height() }];
    if (!child)
        child = std::make_unique<TAnchorChild>(anchor, path, size);
    return *child;
}
